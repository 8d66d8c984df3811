/*
 * Stacks a caption, a divider and a share button in a panel that is as high as the parts present.
 * A new text replaces the former text view at once, and when its formatting is reported the panel
 * is placed again. Each placement measures the text first, because the parts below and the panel's
 * own height follow from it.
 */
#include "features/gallery/SlideCaptionView.h"

#include "content/settings/VZTAppSettings.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Screen.h"

namespace vzt {

namespace {

constexpr QColor kPanelColor(0, 0, 0, 150);
constexpr QColor kDividerColor(255, 255, 255, 60);
constexpr QPointF kTextOrigin(8, 5);
constexpr qreal kCaptionPadding = 10;
constexpr qreal kCaptionShareOfScreen = 0.25;
constexpr int kBaseFontSize = 15;
constexpr QSizeF kShareButtonSize(100, 44);

} // namespace

void SlideCaptionView::setUp()
{
    View::setUp();
    setBackgroundColor(kPanelColor);

    m_captionScrollView = add<ui::ScrollView>();
    m_captionScrollView->setIndicatorStyle(ui::ScrollIndicatorStyle::White);
    // The content is only as high as the text, which starts lower.
    m_captionScrollView->setContentInset({.top = -kTextOrigin.y(), .bottom = kTextOrigin.y()});

    m_divider = add();
    m_divider->setBackgroundColor(kDividerColor);

    m_shareButton = add<ui::Button>();
    m_shareButton->setImage(ui::Image::named("ic_nav_shareWhite"));
    m_shareButton->setTitle("Share");
    m_shareButton->titleLabel()->setFont(fonts::barButtonItem());
    m_shareButton->setTitleEdgeInsets({.top = 2, .left = 6});
}

void SlideCaptionView::setupTextViewForText(
    const QString& html, std::weak_ptr<VZTRichTextViewDataSource::LinkProcessor> links)
{
    if (const auto former = std::exchange(m_captionTextViewDataSource, nullptr))
        former->getTextView()->removeFromSuperview();
    // Starts the next caption at its top, even if the former one had been scrolled.
    m_captionScrollView->setContentOffset(m_captionScrollView->minimumContentOffset(), false);
    if (html.isEmpty())
        return;

    m_captionTextViewDataSource = make<VZTSlideShowCaptionTextViewDataSource>(std::move(links));
    // Set before the text is handed over, so that the report of its formatting reaches this view.
    m_captionTextViewDataSource->setRichTextDelegate(weak(this));
    // Each step of the setting adds two to the base size: a setting of 2 gives 19.
    m_captionTextViewDataSource->setupTextWithHTML(html, 2 * VZTAppSettings::storyFontSize() + kBaseFontSize);
    m_captionTextViewDataSource->getTextView()->setBackgroundColor(Qt::transparent);
    m_captionScrollView->addSubview(m_captionTextViewDataSource->getTextView());
}

void SlideCaptionView::textIsFormatted()
{
    // Uses the present frame as the area, so the bottom edge stays and the panel grows upwards:
    // from a top of 500 and a height of 44, a need of 144 moves the top to 400.
    placeAtBottomOf(frame());
}

qreal SlideCaptionView::recalculateAndApplyCaptionFrameAndScrollEnabled(qreal width)
{
    if (!m_captionTextViewDataSource || m_captionTextViewDataSource->text().isEmpty())
        return 0;

    // With unlimited height to fill, the text view ends up as high as the text needs at this
    // width.
    m_captionTextViewDataSource->fitTextToRect({kTextOrigin, QSizeF(width - 2 * kTextOrigin.x(), ui::kUnlimited)}, {});
    const qreal textHeight = m_captionTextViewDataSource->getTextView()->height();
    // On a screen 800 high the limit is 200: a text of 150 is shown whole and does not scroll,
    // while one of 300 gets 200 and scrolls.
    const qreal limit = ui::screen::height() * kCaptionShareOfScreen;
    m_captionScrollView->setContentSize({width, textHeight});
    m_captionScrollView->setScrollEnabled(textHeight > limit);
    return std::min(textHeight, limit);
}

void SlideCaptionView::placeAtBottomOf(const QRectF& area)
{
    const qreal captionHeight = recalculateAndApplyCaptionFrameAndScrollEnabled(area.width());
    const bool hasCaption = captionHeight > 0;
    const bool canShare = !m_shareButton->isHidden();
    const qreal padding = hasCaption ? kCaptionPadding : 0;

    // Absent parts get no height instead of being skipped, so each can be placed from the one
    // above. A caption of 90 with sharing ends at 100, the divider runs from 110 to 111, and the
    // button ends at 155, the panel's height.
    m_captionScrollView->setFrame({0, padding, area.width(), captionHeight});
    m_divider->setFrame(QRectF(kTextOrigin.x(), m_captionScrollView->maxY() + padding,
        area.width() - 2 * kTextOrigin.x(), hasCaption && canShare ? 1 : 0));
    m_shareButton->setFrame({area.width() - kShareButtonSize.width(), m_divider->maxY(), kShareButtonSize.width(),
        canShare ? kShareButtonSize.height() : 0});
    setFrame({area.left(), area.bottom() - m_shareButton->maxY(), area.width(), m_shareButton->maxY()});
}

} // namespace vzt
