/*
 * Moves only the picture of a view, whose properties already hold their end values. `animate`
 * publishes a shared record in `current` while the changes run, and `Tracks::record` stores the
 * old pose with a reference to it. `Tracks::apply` then blends from that pose to the target by the
 * clock. A timer, or a queued task once the last track is interrupted, calls `finish`, which takes
 * the tracks off the views and runs the completion. The state is in plain globals, so all of this
 * has to run on one thread.
 */
#include "platform/ui/animation/Animation.h"

#include "platform/foundation/Queue.h"
#include "platform/foundation/TaskTiming.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/Tracks.h"
#include "platform/ui/core/ViewState.h"

#include <algorithm>
#include <cmath>

namespace vzt::ui {

/// One call of `animate`.
struct RunningAnimation : std::enable_shared_from_this<RunningAnimation> {
    AnimationOptions options;
    AnimationCompletion completion;
    Seconds start = clock::uptime();
    std::vector<std::weak_ptr<View>> views;
    // Entries in all views that still point here; a view counts once for each property it moves.
    int tracks = 0;
    bool wasInterrupted = false;
    bool isCounted = false;
    bool isOver = false;
    Timer timer;

    Seconds cycle() const { return options.duration * (options.autoreverse ? 2 : 1); }
    double progress() const;
    void loseTrack(bool isInterruption);
    void finish();
};

namespace {

using Property = Tracks::Property;

constexpr Property kProperties[] = {Property::Center, Property::Size, Property::BoundsOrigin, Property::Transform,
    Property::Alpha, Property::Background, Property::CornerRadius};

RunningAnimation* current = nullptr;
/// Numbers the outermost animation being set up; 0 outside any.
unsigned outermost = 0;
unsigned lastNumber = 0;
int finiteCount = 0;

void runInside(RunningAnimation* animation, const std::function<void()>& changes)
{
    RunningAnimation* const enclosing = std::exchange(current, animation);
    const unsigned enclosingNumber = outermost;
    // Nested calls share the outermost number, so a view made in an inner block still counts as
    // born in the outer one.
    if (animation && !outermost)
        outermost = ++lastNumber;
    if (changes)
        changes();
    outermost = enclosingNumber;
    current = enclosing;
}

template <class T>
T mix(const T& from, const T& to, double amount)
{
    return from + (to - from) * amount;
}

/// A transparent end takes the other's hue, so that a fade does not pass through grey.
QColor mix(const QColor& from, const QColor& to, double amount)
{
    const QColor& first = from.alpha() ? from : to;
    const QColor& last = to.alpha() ? to : from;
    return QColor::fromRgbF(mix(first.redF(), last.redF(), amount), mix(first.greenF(), last.greenF(), amount),
        mix(first.blueF(), last.blueF(), amount), mix(from.alphaF(), to.alphaF(), amount));
}

/// Scale, angle and offset move separately, so that a turning view keeps its size.
QTransform mix(const QTransform& from, const QTransform& to, double amount)
{
    // The determinant keeps the sign of a mirrored axis: m11 = 2 and m22 = -3 give 2 and -6 / 2 =
    // -3.
    const auto scaleOf = [](const QTransform& transform) {
        const qreal x = std::hypot(transform.m11(), transform.m12());
        return QPointF(x, x > 0 ? transform.determinant() / x : transform.m22());
    };
    const qreal firstAngle = std::atan2(from.m12(), from.m11());
    // The remainder picks the short way round: from 170° to -170° the plain difference is -340°,
    // and the turn becomes 20°.
    const qreal turn = std::remainder(std::atan2(to.m12(), to.m11()) - firstAngle, 2 * M_PI);
    const QPointF scale = mix(scaleOf(from), scaleOf(to), amount);
    return QTransform::fromTranslate(mix(from.dx(), to.dx(), amount), mix(from.dy(), to.dy(), amount))
        .rotateRadians(firstAngle + turn * amount)
        .scale(scale.x(), scale.y());
}

// A box that grows from its top left corner differs in centre as well as size: from 100 to 200
// wide at x = 0, the centre goes from 50 to 100, so it takes two tracks.
bool differ(Property property, const Pose& a, const Pose& b)
{
    switch (property) {
    case Property::Center: return a.box.center() != b.box.center();
    case Property::Size: return a.box.size() != b.box.size();
    case Property::BoundsOrigin: return a.boundsOrigin != b.boundsOrigin;
    case Property::Transform: return a.transform != b.transform;
    case Property::Alpha: return a.alpha != b.alpha;
    case Property::Background: return a.background != b.background;
    case Property::CornerRadius: return a.cornerRadius != b.cornerRadius;
    }
    return false;
}

// `pose` comes in with the end value of the property and leaves with the value to show.
void blend(Property property, const Pose& from, Pose& pose, double amount)
{
    switch (property) {
    case Property::Center: pose.box.moveCenter(mix(from.box.center(), pose.box.center(), amount)); break;
    case Property::Size: pose.box = centered(mix(from.box.size(), pose.box.size(), amount), pose.box); break;
    case Property::BoundsOrigin: pose.boundsOrigin = mix(from.boundsOrigin, pose.boundsOrigin, amount); break;
    case Property::Transform: pose.transform = mix(from.transform, pose.transform, amount); break;
    case Property::Alpha: pose.alpha = mix(from.alpha, pose.alpha, amount); break;
    case Property::Background: pose.background = mix(from.background, pose.background, amount); break;
    case Property::CornerRadius: pose.cornerRadius = mix(from.cornerRadius, pose.cornerRadius, amount); break;
    }
}

/// A cubic Bézier curve from 0 to 1 with two control values.
double bezier(double first, double second, double t)
{
    const double rest = 1 - t;
    return 3 * rest * rest * t * first + 3 * rest * t * t * second + t * t * t;
}

} // namespace

double ease(Curve curve, double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    if (curve == Curve::Linear || progress == 0 || progress == 1)
        return progress;

    const double first = curve == Curve::EaseOut ? 0 : 0.42;
    const double second = curve == Curve::EaseIn ? 1 : 0.58;
    // Time and motion are both functions of t, so t is found first, by halving steps, which works
    // because time only grows with t. With EaseIn, a progress of 0.6575 leads to t = 0.5, where
    // the motion is 0.5.
    double t = 0.5;
    for (double step = 0.25; step > 1e-7; step /= 2)
        t += bezier(first, second, t) < progress ? step : -step;
    return bezier(0, 1, t);
}

double RunningAnimation::progress() const
{
    const Seconds elapsed = clock::uptime() - start - options.delay;
    if (elapsed <= 0s)
        return 0;
    if (options.duration <= 0s)
        return 1;
    // For 200ms with autoreverse a cycle lasts 400ms. At 300ms the phase is 0.75, which folds to 1
    // - |1 - 1.5| = 0.5, half way back.
    const double cycles = elapsed / cycle();
    const double phase = options.repeat ? cycles - std::floor(cycles) : std::min(cycles, 1.0);
    return ease(options.curve, options.autoreverse ? 1 - std::abs(1 - 2 * phase) : phase);
}

// For a track that goes before the end. One interruption is enough for the completion to report
// false, even if other tracks run on. Without one, the timer still brings the end.
void RunningAnimation::loseTrack(bool isInterruption)
{
    // With every view that it moved gone, it has nothing left to show, and is cut short rather than running on unseen
    // to its end.
    isInterruption |= options.repeat || std::ranges::all_of(views, [](const auto& view) { return view.expired(); });
    wasInterrupted |= isInterruption;
    // Queued, since the caller is still changing its tracks or being destroyed, while `finish`
    // reaches into views and runs the completion.
    if (--tracks == 0 && isInterruption)
        mainQueue().post([self = shared_from_this()] { self->finish(); });
}

void RunningAnimation::finish()
{
    // Removing the tracks below may drop the last other reference. The timer and a queued task can
    // both arrive here, and only the first gets past the check.
    const auto alive = shared_from_this();
    if (std::exchange(isOver, true))
        return;
    timer.stop();
    finiteCount -= isCounted;
    for (const auto& candidate : views) {
        if (const auto view = candidate.lock()) {
            view->state().tracks.remove(*this);
            view->state().requestFrame();
        }
    }
    if (const auto done = std::exchange(completion, nullptr)) {
        taskTiming::nameTask(
            [&type = done.target_type()] { return "the end of an animation in " + taskTiming::nameOfType(type); });
        done(!wasInterrupted);
    }
}

QTransform Pose::toSuperview() const
{
    if (transform.isIdentity())
        return QTransform::fromTranslate(box.x() - boundsOrigin.x(), box.y() - boundsOrigin.y());
    // The transform acts about the centre. For a box at (100, 50) of 40 by 20 with no bounds
    // offset, the pivot (20, 10) goes to the origin and then to (120, 60).
    const QPointF pivot = bounds().center();
    return QTransform::fromTranslate(-pivot.x(), -pivot.y()) * transform
        * QTransform::fromTranslate(box.center().x(), box.center().y());
}

// Numbers start at 1, so 0 matches no animation, and a view made outside one can move in any.
Tracks::Tracks()
    : m_birthAnimation(current ? outermost : 0)
{
}

Tracks::~Tracks()
{
    for (const Track& track : m_tracks)
        track.animation->loseTrack(false);
}

void Tracks::record(View& view, const Pose& from, const Pose& to)
{
    if (!current && m_tracks.empty())
        return;
    const bool animates = current && m_birthAnimation != outermost && current->cycle() + current->options.delay > 0s;
    // Taken before the loop, which erases tracks that `apply` reads. If alpha is going from 0 to 1
    // and shows 0.4, the new track starts at 0.4 instead of 1.
    const Pose start = animates && current->options.beginFromCurrentState ? apply(from) : from;

    for (const Property property : kProperties) {
        if (!differ(property, from, to))
            continue;
        if (const auto former = std::ranges::find(m_tracks, property, &Track::property); former != m_tracks.end()) {
            // A property set twice in one animation keeps its first starting value. The target is
            // not stored, so it needs no update.
            if (former->animation.get() == current)
                continue;
            // Comes before the erase, which may drop the last reference. A change outside an
            // animation is not passed on as an interruption, so the completion can still report
            // true.
            former->animation->loseTrack(current != nullptr);
            m_tracks.erase(former);
        }
        if (animates) {
            m_tracks.push_back({property, start, current->shared_from_this()});
            current->views.push_back(weak(&view));
            ++current->tracks;
        }
    }
}

Pose Tracks::apply(const Pose& target) const
{
    Pose pose = target;
    for (const Track& track : m_tracks) {
        if (!track.animation->isOver)
            blend(track.property, track.from, pose, track.animation->progress());
    }
    return pose;
}

bool Tracks::blocksInteraction() const
{
    return std::ranges::any_of(m_tracks,
        [](const Track& track) { return !track.animation->isOver && !track.animation->options.allowUserInteraction; });
}

void Tracks::interruptAll()
{
    for (const Track& track : std::exchange(m_tracks, {}))
        track.animation->loseTrack(true);
}

void Tracks::remove(const RunningAnimation& animation)
{
    std::erase_if(m_tracks, [&](const Track& track) { return track.animation.get() == &animation; });
}

int finiteAnimationCount()
{
    return finiteCount;
}

void animate(const AnimationOptions& options, const std::function<void()>& changes, AnimationCompletion completion)
{
    const auto animation = std::make_shared<RunningAnimation>();
    animation->options = options;
    animation->completion = std::move(completion);
    // A negative, infinite or NaN duration counts as none, which leaves just the delay.
    if (!std::isfinite(options.duration.count()) || options.duration < 0s)
        animation->options.duration = 0s;
    runInside(animation.get(), changes);

    const Seconds length = options.delay + animation->cycle();
    // Its tracks keep it alive until the last is lost. If nothing moves, a repeating call goes on
    // below and ends after one cycle, so that its completion still runs.
    if (options.repeat && animation->tracks > 0)
        return;
    // The time that the changes took is not taken out of the motion.
    animation->start = clock::uptime();
    animation->isCounted = true;
    ++finiteCount;
    // The closure keeps the animation alive even without tracks. For 200ms with autoreverse and a
    // delay of 100ms it fires after 500ms.
    if (length > 0s)
        animation->timer.start(length, [animation] { animation->finish(); });
    else
        mainQueue().post([animation] { animation->finish(); });
}

void performWithoutAnimation(const std::function<void()>& changes)
{
    runInside(nullptr, changes);
}

bool isInsideAnimation()
{
    return current != nullptr;
}

void crossDissolve(View& view, Seconds duration, const std::function<void()>& changes, AnimationCompletion completion)
{
    std::shared_ptr<View> cover;
    // Outside any enclosing animation, the cover takes its place at once and gets birth number 0,
    // so the fade below moves it even within that animation.
    performWithoutAnimation([&] {
        cover = make<View>();
        cover->setUserInteractionEnabled(false);
        cover->setLiveContents(view.snapshot());
        if (changes)
            changes();
        // Follows the changes, which may resize the view, whereas the snapshot has to precede
        // them.
        cover->setFrame(view.bounds());
        view.addSubview(cover);
    });
    // Views that the caller adds after this call belong below the old picture too.
    mainQueue().post([cover] {
        if (View* covered = cover->superview())
            covered->bringSubviewToFront(cover);
    });
    animate(
        {.duration = duration}, [&] { cover->setAlpha(0); },
        [cover, completion = std::move(completion)](bool finished) {
            cover->removeFromSuperview();
            if (completion)
                completion(finished);
        });
}

} // namespace vzt::ui
