/*
 * Plays a video ad over the content's view and reports its progress to the trackers. A slot goes
 * from waiting to playing, may switch between playing and paused, and ends once for good. While it
 * plays, a ticker looks at the player and decides whether to show progress, finish or fail. Each
 * of these ways out leads through the same ending step, which removes the cover and notifies the
 * context's listeners.
 */
#include "clients/ads/server/PreRollSlot.h"

#include "clients/ads/AdTransport.h"
#include "clients/ads/server/AdContext.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/Player.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"

#include <cmath>

namespace vzt::ads {

namespace {

constexpr Seconds kTick = 100ms;
constexpr qreal kMargin = 8;
constexpr qreal kPlateHeight = 22;
constexpr qreal kCountdownWidth = 66;
constexpr qreal kButtonWidth = 82;

// Shares of the duration at which an event is due, in the order of reporting.
constexpr std::pair<double, const char*> kMilestones[]
    = {{0, "impression"}, {0, "start"}, {0.25, "firstQuartile"}, {0.5, "midpoint"}, {0.75, "thirdQuartile"}};

void styleAsPlate(ui::View& plate, ui::Label& label)
{
    plate.setBackgroundColor(QColor(0, 0, 0, 150));
    plate.setCornerRadius(3);
    label.setFont(ui::Font::boldSystem(12));
}

} // namespace

PreRollSlot::PreRollSlot(std::weak_ptr<AdContext> context, Creative creative)
    : m_context(std::move(context))
    , m_creative(std::move(creative))
{
}

PreRollSlot::~PreRollSlot()
{
    // The superview holds the cover too, so it would stay over the content if the slot went away
    // while playing.
    if (m_view)
        m_view->removeFromSuperview();
}

void PreRollSlot::preload()
{
    if (m_player || m_state == State::Ended)
        return;
    m_player = make<media::Player>(make<media::PlayerItem>(m_creative.source, media::kMovieStartTimeout));
    // The notification only sets a flag. The next tick acts on it, so the player is not dropped
    // from inside its own notification.
    m_playedToEnd = notifications().observe(media::kPlayerItemDidPlayToEndTimeNotification,
        m_player->currentItem().get(), [this](const Notification&) { m_hasPlayedToEnd = true; });
}

void PreRollSlot::play()
{
    if (m_state != State::Waiting)
        return resume();

    preload();
    const auto context = m_context.lock();
    // Without a context or a view to cover, the slot still runs, and the first tick fails it. The
    // end is thus announced later, not from inside this call.
    if (const auto base = context ? context->videoDisplayBase() : nullptr)
        cover(*base);
    run();
}

void PreRollSlot::pause()
{
    // Cancelled before the state is checked: a pause asked for while an ad's page is open must
    // keep the closing page from resuming the video.
    m_pageClosing.cancel();
    if (m_state != State::Playing)
        return;
    m_state = State::Paused;
    m_ticker.stop();
    m_player->pause();
    report("pause");
}

void PreRollSlot::resume()
{
    if (m_state != State::Paused)
        return;
    run();
    report("resume");
}

void PreRollSlot::stop()
{
    // A slot that never played, or has already ended, announces nothing.
    if (m_state == State::Playing || m_state == State::Paused)
        end();
}

void PreRollSlot::cover(ui::View& base)
{
    m_view = base.add(base.bounds());
    m_view->setAutoresizingMask(ui::FlexibleSize);
    m_view->setBackgroundColor(Qt::black);

    const auto picture = m_player->view();
    picture->setFrame(m_view->bounds());
    picture->setAutoresizingMask(ui::FlexibleSize);
    // Added before the countdown and the button, so that they lie on top of the video.
    m_view->addSubview(picture);

    const qreal top = m_view->height() - kMargin - kPlateHeight;
    // In a view 320 wide with a link, the button spans 230 to 312 and the countdown 156 to 222.
    // Without a link the countdown moves to 246 to 312.
    const qreal right = m_view->width() - kMargin - (m_creative.clickThrough ? kButtonWidth + kMargin : 0);
    m_countdown = m_view->add<ui::Label>(QRectF(right - kCountdownWidth, top, kCountdownWidth, kPlateHeight));
    m_countdown->setAutoresizingMask(ui::FlexibleTopMargin | ui::FlexibleLeftMargin);
    m_countdown->setTextAlignment(ui::TextAlignment::Center);
    m_countdown->setTextColor(Qt::white);
    m_countdown->setText("Ad");
    styleAsPlate(*m_countdown, *m_countdown);

    if (m_creative.clickThrough)
        addLearnMoreButton();
}

void PreRollSlot::addLearnMoreButton()
{
    const auto button = m_view->add<ui::Button>(
        QRectF(m_view->width() - kMargin - kButtonWidth, m_countdown->y(), kButtonWidth, kPlateHeight));
    button->setAutoresizingMask(ui::FlexibleTopMargin | ui::FlexibleLeftMargin);
    button->setTitle("Learn more");
    styleAsPlate(*button, *button->titleLabel());
    button->onTap(guarded(this, [this] { openPage(); }));
}

void PreRollSlot::openPage()
{
    const auto context = m_context.lock();
    // An ad that was already paused when its page opened stays paused after the page closes.
    if (!context || !context->openPageOf(m_creative) || m_state != State::Playing)
        return;
    // The pause must come first, since it cancels the observation that is set up next.
    pause();
    m_pageClosing = notifications().observe(
        kInAppViewCloseNotification, context.get(), [this](const Notification&) { resume(); });
}

void PreRollSlot::run()
{
    m_state = State::Playing;
    // Counted afresh, so that time spent paused does not pass for a stall.
    m_lastProgress = clock::uptime();
    m_ticker.startRepeating(kTick, guarded(this, [this] { checkProgress(); }));
    // If the video reached its end just as it was paused, it is not started again, and the next
    // tick finishes it.
    if (m_view && !m_hasPlayedToEnd)
        m_player->play();
}

void PreRollSlot::checkProgress()
{
    // Checked first, so that a video that has ended is finished and not taken for stalled.
    if (m_hasPlayedToEnd)
        return finish();
    if (!m_view || m_player->status() == media::PlayerItem::Status::Failed)
        return fail();
    // Until the video can play, it is loading, not standing still: on a busy machine getting ready can take longer
    // than the allowance. The item's own patience, which goes by what arrives, ends a load that never comes.
    if (m_player->status() != media::PlayerItem::Status::ReadyToPlay) {
        m_lastProgress = clock::uptime();
        return;
    }

    if (const Seconds position = m_player->currentTime(); position > m_position) {
        m_position = position;
        m_lastProgress = clock::uptime();
        showProgress(position);
    } else if (clock::uptime() - m_lastProgress > kLongestStall) {
        fail();
    }
}

void PreRollSlot::showProgress(Seconds position)
{
    // An unknown duration counts as nothing played: only the events at share 0 are reported, and
    // the countdown keeps its text.
    const Seconds duration = m_player->currentItem()->duration().value_or(0s);
    const double played = duration > 0s ? position / duration : 0;
    // All shares reached so far are reported, and those already sent have no trackers left. At 12
    // of 20 s the share is 0.6, so a jump from 0.2 sends the first quartile and the midpoint.
    for (const auto& [share, event] : kMilestones) {
        if (played >= share)
            report(event);
    }
    if (duration > position) {
        // Rounded up, so 9.2 s left shows as 10 and the countdown does not reach zero early.
        const int left = int(std::ceil((duration - position).count()));
        m_countdown->setText("Ad · " + minutesAndSeconds(left));
    }
}

void PreRollSlot::finish()
{
    // The video can end between two ticks or have no known duration, so milestones still unsent
    // are made up for here.
    for (const auto& milestone : kMilestones)
        report(milestone.second);
    report("complete");
    end();
}

void PreRollSlot::fail()
{
    report("error");
    if (const auto context = m_context.lock())
        context->post(kAdErrorNotification);
    // Goes through `stop`, because a listener may have stopped the slot on hearing of the error.
    // Ending twice would find no player.
    stop();
}

void PreRollSlot::end()
{
    // A listener may let go of the context and its slots, so the slot holds itself until the
    // notification is done. The state changes before that, which makes calls to `stop` or `play`
    // from the listener do nothing.
    const auto self = shared(this);
    m_state = State::Ended;
    m_ticker.stop();
    m_playedToEnd.cancel();
    std::exchange(m_player, nullptr)->pause();
    if (const auto view = std::exchange(m_view, nullptr))
        view->removeFromSuperview();
    if (const auto context = m_context.lock())
        context->post(kSlotEndedNotification);
}

void PreRollSlot::report(const QString& event)
{
    // Taking the trackers out makes each event go out at most once: a second pause sends nothing.
    ping(m_creative.trackers.take(event));
}

} // namespace vzt::ads
