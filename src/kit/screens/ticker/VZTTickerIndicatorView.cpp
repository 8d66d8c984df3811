/*
 * Builds a badge from a stretched background, a label and at most one mark: a play triangle before
 * the text of a live badge, or an arrow after the text of another. setUp creates the subviews that
 * the kind calls for, and the mark pointers left null then steer both measuring and layout.
 * intrinsicContentSize and layoutSubviews share the same constants and textSize, so a change of
 * spacing has to be made in both.
 */
#include "kit/screens/ticker/VZTTickerIndicatorView.h"

#include "content/text/Strings.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <cmath>

namespace vzt {
namespace {

using Kind = VZTTickerIndicatorView::Kind;

constexpr qreal kGap = 4;
constexpr QSizeF kPlayMarkSize(8, 10);
constexpr QSizeF kArrowSize(4, 8);
// The stretchable backgrounds are 18 points square, so caps of 8 leave the middle 2 to stretch and
// keep the corners in shape.
constexpr ui::EdgeInsets kBackgroundCaps{8, 8, 8, 8};

QString backgroundNameFor(Kind kind)
{
    if (kind == Kind::Live)
        return "btn_liveVideo";
    return kind == Kind::Developing ? "btn_developing" : "btn_breakingNews";
}

} // namespace

VZTTickerIndicatorView::VZTTickerIndicatorView(Kind kind, QString displayType, bool hasArrow)
    : m_kind(kind)
    , m_displayType(std::move(displayType))
    , m_hasArrow(hasArrow)
{
}

void VZTTickerIndicatorView::setUp()
{
    View::setUp();
    const bool isLive = m_kind == Kind::Live;
    m_backgroundImageView = add<ui::ImageView>(ui::Image::named(backgroundNameFor(m_kind)).resizable(kBackgroundCaps));
    // A live badge ignores m_hasArrow, so the two marks exclude each other.
    if (isLive)
        m_playImageView = add<ui::ImageView>(ui::Image::named("ic_liveVideoArrow"));
    else if (m_hasArrow)
        m_arrowImageView = add<ui::ImageView>(ui::Image::named("ic_breakingNewsArrow"));

    m_typeLabel = add<ui::Label>();
    m_typeLabel->setFont(fonts::breakingLabel());
    m_typeLabel->setTextColor(isLive ? colors::liveLabel() : colors::breakingLabel());
    m_typeLabel->setText(isLive ? "LIVE" : cleanedText(m_displayType));
}

QString VZTTickerIndicatorView::text() const
{
    return m_typeLabel->text();
}

QSizeF VZTTickerIndicatorView::textSize() const
{
    const QSizeF size = m_typeLabel->sizeThatFits({});
    return {std::ceil(size.width()), std::ceil(size.height())};
}

QSizeF VZTTickerIndicatorView::intrinsicContentSize() const
{
    const qreal mark = m_playImageView ? kPlayMarkSize.width() + kGap
        : m_arrowImageView             ? kArrowSize.width() + kGap
                                       : 0;
    // Text 30 wide gives 38 without a mark, 50 with the play mark and 46 with the arrow.
    return textSize() + QSizeF(2 * kGap + mark, 0);
}

void VZTTickerIndicatorView::layoutSubviews()
{
    const auto placeAt = [this](View& view, qreal x, const QSizeF& size) {
        view.setFrame({QPointF(x, (bounds().height() - size.height()) / 2), size});
    };
    m_backgroundImageView->setFrame(bounds());
    if (m_playImageView)
        placeAt(*m_playImageView, kGap, kPlayMarkSize);
    // The label starts at 16 after the play mark, which ends at 12, and at 4 without it. The extra
    // gap in its width is the right margin, or the space before the arrow.
    placeAt(*m_typeLabel, kGap + (m_playImageView ? m_playImageView->maxX() : 0), textSize() + QSizeF(kGap, 0));
    if (m_arrowImageView)
        placeAt(*m_arrowImageView, m_typeLabel->maxX(), kArrowSize);
}

} // namespace vzt
