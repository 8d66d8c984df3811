/*
 * Implements the look, contents, touch and accessibility side of a view on top of its ViewState.
 * Setters that change the look compare old and new values, and only a real change raises
 * appearanceVersion and asks the stage for a frame; hiding asks for the frame alone. Accessibility
 * data such as a role only tells the stage that the scene changed. Touches find their view through
 * hitTest, which descends from a view into its subviews, and gesture recognisers are tied to one
 * view at a time. Custom drawing is detected per class by a trial draw, whose answer is kept.
 */
#include "platform/ui/core/View.h"

#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/rendering/Picture.h"
#include "platform/ui/gestures/Gestures.h"

#include <QPainter>
#include <QRegularExpression>

#include <cxxabi.h>
#include <typeindex>
#include <unordered_map>

namespace vzt::ui {
namespace {

constexpr QColor kDefaultTint(0, 122, 255);

// Equal values are dropped here, so setting a property again to what it already is costs neither a
// new version nor a frame.
template <class T>
void restyle(ViewState& state, T& property, const T& value)
{
    if (std::exchange(property, value) != value)
        state.appearanceChanged();
}

} // namespace

// The scene change is noted even for a view outside a window, but only one inside has a frame to
// ask for.
void ViewState::requestFrame() const
{
    stage::sceneChanged();
    if (window)
        stage::requestFrame();
}

void ViewState::appearanceChanged()
{
    ++appearanceVersion;
    requestFrame();
}

bool ViewState::drawsContent()
{
    if (overridesDraw)
        return *overridesDraw;

    // The language cannot tell whether a function is overridden, so each class is asked to draw once.
    static auto& classes = *new std::unordered_map<std::type_index, bool>;
    // The answer starts as true and is entered before the trial. View::draw, if reached, turns
    // overridesDraw to false; an override that does not call it leaves true. Later views of the
    // class take the stored answer without drawing.
    const auto [known, isNew] = classes.try_emplace(typeid(view), true);
    overridesDraw = known->second;
    if (isNew) {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(Qt::transparent);
        QPainter painter(&pixel);
        draw(painter);
        // Looked up again, because a draw that brings another class here may grow the table and
        // invalidate `known`.
        classes[typeid(view)] = *overridesDraw;
    }
    return *overridesDraw;
}

// Paints nothing: its one effect is the mark that drawsContent looks for after its trial.
void View::draw(QPainter& painter)
{
    m_state->overridesDraw = false;
}

// Raises both versions. Restyling, such as a new border, raises only appearanceVersion and so does
// not mark the drawing as outdated.
void View::setNeedsDisplay()
{
    ++m_state->drawingVersion;
    m_state->appearanceChanged();
}

void View::render(QPainter& painter)
{
    layoutIfNeeded();
    paintTree(*this, painter);
}

// Bounds of 100 by 50 points at scale 2 give an image of 200 by 100 pixels, whose ratio of 2 lets
// the painting go on in points. A scale of 0 or less stands for the screen's.
QImage View::snapshot(qreal scale)
{
    if (scale <= 0)
        scale = screen::scale();
    QImage image((bounds().size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Empty bounds give a null image, which no painter can paint on.
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    render(painter);
    // Ended by hand so that no painter is still active on the image when it is returned.
    painter.end();
    return image;
}

bool View::isHidden() const
{
    return m_state->isHidden;
}

// Leaves appearanceVersion alone, since the view's own look is the same when it shows again.
void View::setHidden(bool hidden)
{
    if (std::exchange(m_state->isHidden, hidden) != hidden)
        m_state->requestFrame();
}

bool View::clipsToBounds() const
{
    return m_state->clipsToBounds;
}

void View::setClipsToBounds(bool clips)
{
    restyle(*m_state, m_state->clipsToBounds, clips);
}

void View::setCornerMask(Corners corners, qreal radius)
{
    restyle(*m_state, m_state->maskCorners, corners);
    restyle(*m_state, m_state->maskRadius, radius);
}

Corners View::maskedCorners() const
{
    return m_state->maskCorners;
}

void View::setBorder(qreal width, const QColor& color)
{
    restyle(*m_state, m_state->borderWidth, width);
    restyle(*m_state, m_state->borderColor, color);
}

qreal View::borderWidth() const
{
    return m_state->borderWidth;
}

QColor View::borderColor() const
{
    return m_state->borderColor;
}

Shadow View::shadow() const
{
    return m_state->shadow;
}

void View::setShadow(const Shadow& shadow)
{
    restyle(*m_state, m_state->shadow, shadow);
}

// Climbs until an ancestor has a valid colour, so the nearest one set wins. The default applies
// only when the top is reached without any.
QColor View::tintColor() const
{
    if (m_state->tintColor.isValid())
        return m_state->tintColor;
    return superview() ? superview()->tintColor() : kDefaultTint;
}

void View::setTintColor(const QColor& color)
{
    if (std::exchange(m_state->tintColor, color) != color)
        m_state->spreadTint();
}

// Images are compared by cacheKey, not by pixels: a copy that shares its data counts as the same,
// while a separately made image with equal pixels counts as new. The live mark is cleared too, so
// a still picture set after a video frame is no longer treated as live.
void View::setContents(const QImage& image, const EdgeInsets& capInsets)
{
    restyle(*m_state, m_state->contentsAreLive, false);
    restyle(*m_state, m_state->capInsets, capInsets);
    if (std::exchange(m_state->contents, image).cacheKey() != image.cacheKey())
        m_state->appearanceChanged();
}

void View::setLiveContents(const QImage& image)
{
    setContents(image);
    // Must follow setContents, which clears the mark.
    m_state->contentsAreLive = true;
}

QImage View::contents() const
{
    return m_state->contents;
}

ContentMode View::contentMode() const
{
    return m_state->contentMode;
}

void View::setContentMode(ContentMode mode)
{
    restyle(*m_state, m_state->contentMode, mode);
}

bool View::isUserInteractionEnabled() const
{
    return m_state->isUserInteractionEnabled;
}

void View::setUserInteractionEnabled(bool enabled)
{
    m_state->isUserInteractionEnabled = enabled;
}

bool View::isExclusiveTouch() const
{
    return m_state->isExclusiveTouch;
}

void View::setExclusiveTouch(bool exclusive)
{
    m_state->isExclusiveTouch = exclusive;
}

// Subviews are searched only if this view accepts the point, so a part that sticks out of its
// superview takes no touch unless pointInside is overridden. The view itself answers when no
// subview does.
View* View::hitTest(const QPointF& point)
{
    if (isHidden() || alpha() < kLeastVisibleAlpha || !isUserInteractionEnabled() || !pointInside(point))
        return nullptr;
    // Walked backwards, as the last subview is the topmost and the first hit wins.
    const auto candidates = subviews();
    for (auto subview = candidates.rbegin(); subview != candidates.rend(); ++subview) {
        bool hasArea = false;
        // Takes the point into the subview's coordinates: for one placed at (10, 20),
        // untransformed and unscrolled, (15, 25) becomes (5, 5). A subview scaled to 0 has no
        // inverse and is passed over.
        const QTransform down = (*subview)->m_state->pose.toSuperview().inverted(&hasArea);
        if (View* hit = hasArea ? (*subview)->hitTest(down.map(point)) : nullptr)
            return hit;
    }
    return this;
}

bool View::pointInside(const QPointF& point) const
{
    return contains(bounds(), point);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer || recognizer->m_view == this)
        return;
    // A recogniser's m_view names its only view, so adding it elsewhere first takes it from the
    // old one, which also cancels it.
    if (recognizer->m_view)
        recognizer->m_view->removeGestureRecognizer(recognizer);
    recognizer->m_view = this;
    m_state->recognizers.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer || recognizer->m_view != this)
        return;
    // Cancelled first, while m_view still names this view and the list still holds the recogniser.
    recognizer->cancel();
    recognizer->m_view = nullptr;
    std::erase(m_state->recognizers, recognizer);
}

std::vector<std::shared_ptr<GestureRecognizer>> View::gestureRecognizers() const
{
    return m_state->recognizers;
}

// The first responder need not be a view; the cast then gives null and nothing resigns.
void View::endEditing()
{
    const auto editor = shared(dynamic_cast<View*>(firstResponder()));
    if (editor && editor->isDescendantOfView(this))
        editor->resignFirstResponder();
}

// Setting an empty label therefore brings back the view's own text.
QString View::accessibilityLabel() const
{
    return m_state->accessibilityLabel.isEmpty() ? accessibilityText() : m_state->accessibilityLabel;
}

bool View::accessibilityActivate()
{
    return isUserInteractionEnabled() && pressThroughTap(*this);
}

// A label is not painted, so the stage hears of a changed scene, but no frame is requested and no
// version rises.
void View::setAccessibilityLabel(const QString& label)
{
    m_state->accessibilityLabel = label;
    stage::sceneChanged();
}

QString View::accessibilityHint() const
{
    return m_state->accessibilityHint;
}

void View::setAccessibilityHint(const QString& hint)
{
    m_state->accessibilityHint = hint;
    stage::sceneChanged();
}

AccessibilityRole View::accessibilityRole() const
{
    return m_state->accessibilityRole;
}

void View::setAccessibilityRole(AccessibilityRole role)
{
    m_state->accessibilityRole = role;
    stage::sceneChanged();
}

// A set value wins, even false. Otherwise both label and text are asked, since a subclass may
// override the label to be empty while it still shows text.
bool View::isAccessibilityElement() const
{
    if (m_state->isAccessibilityElement)
        return *m_state->isAccessibilityElement;
    return !accessibilityLabel().isEmpty() || !accessibilityText().isEmpty();
}

void View::setIsAccessibilityElement(bool isElement)
{
    m_state->isAccessibilityElement = isElement;
    stage::sceneChanged();
}

bool View::accessibilityElementsHidden() const
{
    return m_state->accessibilityElementsHidden;
}

void View::setAccessibilityElementsHidden(bool hidden)
{
    m_state->accessibilityElementsHidden = hidden;
    stage::sceneChanged();
}

bool View::accessibilityViewIsModal() const
{
    return m_state->accessibilityViewIsModal;
}

void View::setAccessibilityViewIsModal(bool isModal)
{
    m_state->accessibilityViewIsModal = isModal;
    stage::sceneChanged();
}

bool View::accessibilityOutlastsScreens() const
{
    return m_state->accessibilityOutlastsScreens;
}

void View::setAccessibilityOutlastsScreens(bool outlasts)
{
    m_state->accessibilityOutlastsScreens = outlasts;
}

bool View::accessibilityReadsThrough() const
{
    return m_state->accessibilityReadsThrough;
}

void View::setAccessibilityReadsThrough(bool readsThrough)
{
    m_state->accessibilityReadsThrough = readsThrough;
    stage::sceneChanged();
}

std::optional<bool> View::accessibilityChecked() const
{
    return m_state->accessibilityChecked;
}

void View::setAccessibilityChecked(std::optional<bool> checked)
{
    m_state->accessibilityChecked = checked;
    stage::sceneChanged();
}

std::optional<bool> View::accessibilityExpanded() const
{
    return m_state->accessibilityExpanded;
}

void View::setAccessibilityExpanded(std::optional<bool> expanded)
{
    m_state->accessibilityExpanded = expanded;
    stage::sceneChanged();
}

QString View::className() const
{
    // Matches each qualifier wherever it stands, so `vzt::ui::Label` becomes `Label`, and
    // qualifiers within template arguments go too.
    static const QRegularExpression kQualifier(R"((\w+|\(anonymous namespace\))::)");
    // The demangled name is allocated with malloc, so it must be released with free rather than
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), &std::free);
    return QString::fromLatin1(name.get()).remove(kQualifier);
}

} // namespace vzt::ui
