/*
 * Lays out a plate with a spinner and a text, and fades it in and out over its superview. Being
 * shown and being visible are separate states: `show` and `hide` switch the first at once, while
 * the fade may come later, after a grace time or a minimum show time. Both waits share one timer,
 * which `show` and `hide` stop first, so that the latest call decides. The end of `fadeOut` hides
 * the view, stops the spinner and removes an overlay made by `showAddedTo`.
 */
#include "platform/ui/dialogs/ProgressOverlay.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"

#include <cmath>
#include <ranges>

namespace vzt::ui {
namespace {

constexpr AnimationOptions kFade{.duration = 250ms, .beginFromCurrentState = true, .allowUserInteraction = true};
constexpr qreal kPadding = 20;
constexpr qreal kLabelGap = 10;
constexpr qreal kCornerRadius = 12;
const QColor kPlateColor(20, 20, 24, 215);

} // namespace

std::shared_ptr<ProgressOverlay> ProgressOverlay::showAddedTo(View& view, bool animated, const QString& text)
{
    const auto overlay = view.add<ProgressOverlay>();
    overlay->m_removesWhenHidden = true;
    overlay->setLabelText(text);
    overlay->show(animated);
    return overlay;
}

bool ProgressOverlay::hideForView(View& view, bool animated)
{
    // A copy, because an unanimated `hide` may take the overlay out of `view` before it returns.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews | std::views::reverse) {
        // One that is already fading out no longer counts as shown, so a second call reaches the
        // next one below it.
        if (auto* overlay = dynamic_cast<ProgressOverlay*>(subview.get()); overlay && overlay->isShown()) {
            overlay->hide(animated);
            return true;
        }
    }
    return false;
}

void ProgressOverlay::setUp()
{
    View::setUp();
    setAutoresizingMask(FlexibleSize);
    setAlpha(0);
    setHidden(true);

    m_plate = add();
    m_plate->setBackgroundColor(kPlateColor);
    m_plate->setCornerRadius(kCornerRadius);
    m_spinner = m_plate->add<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
    m_label = m_plate->add<Label>();
    m_label->setFont(Font::boldSystem(16));
    m_label->setTextColor(Qt::white);
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setNumberOfLines(0);
}

void ProgressOverlay::setMode(Mode mode)
{
    m_mode = mode;
    updateSpinner();
    setNeedsLayout();
}

QString ProgressOverlay::labelText() const
{
    return m_label->text();
}

void ProgressOverlay::setLabelText(const QString& text)
{
    m_label->setText(text);
    setNeedsLayout();
}

void ProgressOverlay::setMinSize(const QSizeF& size)
{
    m_minSize = size;
    setNeedsLayout();
}

void ProgressOverlay::layoutSubviews()
{
    const QSizeF spinner = m_mode == Mode::Indeterminate ? m_spinner->size() : QSizeF(0, 0);
    // Leaves the padding twice on each side, inside the plate and outside it. In bounds 320 wide
    // the text gets at most 240, which makes the plate 280 and leaves 20 at either edge. The lower
    // limit of 1 keeps the width positive before the overlay has a size.
    const qreal widest = std::max<qreal>(1, bounds().width() - 4 * kPadding);
    const QSizeF text = labelText().isEmpty() ? QSizeF(0, 0) : m_label->sizeThatFits({widest, kUnlimited});
    const qreal gap = spinner.isEmpty() || text.isEmpty() ? 0 : kLabelGap;
    const QSizeF content(std::ceil(std::max(spinner.width(), text.width())), spinner.height() + gap + text.height());

    const QSizeF plate = (content + 2 * QSizeF(kPadding, kPadding)).expandedTo(m_minSize);
    m_plate->setFrame(centered(plate, bounds()).toRect());
    const QRectF inner = centered(content, m_plate->bounds()).toRect();
    m_spinner->setOrigin({std::round(inner.center().x() - spinner.width() / 2), inner.y()});
    m_label->setFrame({inner.x(), inner.y() + spinner.height() + gap, content.width(), std::ceil(text.height())});
}

void ProgressOverlay::show(bool animated)
{
    m_isShown = true;
    m_timer.stop();
    // One that is still visible, such as during a fade-out, skips the grace time and comes back at
    // once.
    if (m_graceTime <= 0s || !isHidden())
        return fadeIn(animated);
    m_timer.start(m_graceTime, [this, animated] {
        if (m_taskInProgress)
            fadeIn(animated);
    });
}

void ProgressOverlay::hide(bool animated)
{
    m_isShown = false;
    m_timer.stop();
    // Visible since 10.0 s with a minimum of 0.5 s, a call at 10.2 s waits another 0.3 s. One
    // still hidden in its grace time has nothing to wait for.
    const Seconds remaining = isHidden() ? 0s : m_visibleSince + m_minShowTime - clock::uptime();
    if (remaining > 0s)
        m_timer.start(remaining, guarded(this, [this, animated] { fadeOut(animated); }));
    else
        fadeOut(animated);
}

void ProgressOverlay::hideAfterDelay(bool animated, Seconds delay)
{
    after(delay, guarded(this, [this, animated] { hide(animated); }));
}

void ProgressOverlay::fadeIn(bool animated)
{
    performWithoutAnimation([&] {
        if (View* parent = superview()) {
            setFrame(parent->bounds());
            parent->bringSubviewToFront(this);
        }
    });
    // Counted anew on each `show` that gets here, even if the overlay was visible already.
    m_visibleSince = clock::uptime();
    setHidden(false);
    setUserInteractionEnabled(true);
    updateSpinner();
    if (animated)
        return animate(kFade, [&] { setAlpha(1); });
    removeAllAnimations();
    setAlpha(1);
}

void ProgressOverlay::fadeOut(bool animated)
{
    const AnimationCompletion vanish = guarded(this, [this](bool) {
        // A `show` during the fade-out has raised the alpha again or started a new animation, and
        // this late completion must then not hide the overlay.
        if (alpha() > 0 || isAnimating())
            return;
        setHidden(true);
        updateSpinner();
        if (m_removesWhenHidden)
            removeFromSuperview();
    });

    // Touches are let go when the fade starts, not when it ends; `fadeIn` takes them back.
    setUserInteractionEnabled(false);
    if (animated && !isHidden())
        return animate(
            kFade, [&] { setAlpha(0); }, vanish);
    removeAllAnimations();
    performWithoutAnimation([&] { setAlpha(0); });
    vanish(true);
}

void ProgressOverlay::updateSpinner()
{
    if (m_mode == Mode::Indeterminate && !isHidden())
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
}

} // namespace vzt::ui
