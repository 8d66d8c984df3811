/*
 * Lays a credit along the bottom of a picture and lets a tap toggle the caption over a dark
 * overlay. The flag, the timer and the alphas of overlay and caption belong together: showCaption
 * raises the flag and fades both layers in, and hideCaption resets everything, whether a tap, the
 * timer or a new caption calls for it.
 */
#include "features/article/cells/VZTArticleDetailImageView.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {

namespace {

constexpr Seconds kCaptionTime = 10s;
constexpr Seconds kCaptionFadeDuration = 300ms;
constexpr qreal kCaptionFontSize = 14;
constexpr qreal kCaptionMargin = 20;
constexpr qreal kOverlayAlpha = 0.7;
constexpr qreal kCreditHeight = 14;
constexpr ui::EdgeInsets kCreditMargins{.left = 10, .right = 8};

} // namespace

void VZTArticleDetailImageView::setUp()
{
    ImageView::setUp();
    setUserInteractionEnabled(true);
    addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { imageViewTapped(); }));

    m_creditLabel = add<ui::Label>();
    m_creditLabel->setFont(fonts::photoCredit());
    m_creditLabel->setTextColor(colors::photoCredit());
    m_creditLabel->setTextAlignment(ui::TextAlignment::Right);
    m_creditLabel->setTextShadow(colors::black(), {1, 1});

    // Added between credit and caption, so that it dims the first and lies beneath the second.
    m_overlayView = add();
    m_overlayView->setBackgroundColor(colors::black());
    m_overlayView->setUserInteractionEnabled(false);

    m_captionLabel = add<ui::Label>();
    m_captionLabel->setFont(fonts::proximaNovaFontOfSize(kCaptionFontSize));
    m_captionLabel->setTextColor(colors::white());
    m_captionLabel->setNumberOfLines(0);
    // Needs both layers to exist, as it sets their alphas to 0.
    hideCaption();
}

void VZTArticleDetailImageView::layoutSubviews()
{
    ImageView::layoutSubviews();
    m_creditLabel->setFrame(ui::inset({0, height() - kCreditHeight, width(), kCreditHeight}, kCreditMargins));
    m_overlayView->setFrame(bounds());
    m_captionLabel->setFrame(ui::inset(bounds(), kCaptionMargin, kCaptionMargin));
}

void VZTArticleDetailImageView::setImageCaption(const QString& caption)
{
    m_captionLabel->setText(caption);
    hideCaption();
}

void VZTArticleDetailImageView::setCredit(const QString& credit)
{
    m_creditLabel->setText(credit);
}

void VZTArticleDetailImageView::imageViewTapped()
{
    if (m_isShowingCaption) {
        hideCaption();
    } else if (!m_captionLabel->text().isEmpty()) {
        showCaption();
        // Only a tap starts the timer. A caption shown by a direct call to showCaption stays until
        // something hides it.
        m_captionTimer.start(kCaptionTime, guarded(this, [this] { hideCaption(); }));
    }
}

void VZTArticleDetailImageView::showCaption()
{
    m_isShowingCaption = true;
    ui::animate({.duration = kCaptionFadeDuration}, [&] {
        m_overlayView->setAlpha(kOverlayAlpha);
        m_captionLabel->setAlpha(1);
    });
}

void VZTArticleDetailImageView::hideCaption()
{
    m_isShowingCaption = false;
    m_captionTimer.stop();
    for (ui::View* layer : std::initializer_list<ui::View*>{m_overlayView.get(), m_captionLabel.get()}) {
        // A second tap can come within the 300 ms of the fade-in, and the animation must not carry
        // on over the alpha set next.
        layer->removeAllAnimations();
        layer->setAlpha(0);
    }
}

} // namespace vzt
