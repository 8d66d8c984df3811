/*
 * Draws the two kinds of menu row on a shared dark base, which owns the bottom line and the look
 * of selection. Each override of setUp and layoutSubviews calls its parent's first, so the line
 * exists before a subclass adds its views. The show row fits its image view to the logo, so it
 * asks for layout again once the logo has loaded.
 */
#include "app/shell/menu/MenuCells.h"

#include "clients/images/RemoteImage.h"
#include "content/config/VZTPageItem.h"
#include "content/text/Strings.h"
#include "content/text/VZTUtil.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

namespace vzt {
namespace {

constexpr QRectF kIconFrame{14, 14, 23, 23};
constexpr QRectF kTitleFrame{53, 10, 200, 30};
constexpr ui::EdgeInsets kLogoMargins{.top = 15, .left = 10, .bottom = 15, .right = 30};
constexpr auto kSpinner = ui::ActivityIndicatorView::Style::White;

QString thumbnailOf(const VZTPageItem& page)
{
    return VZTUtil::isRetina() && !page.thumbnailUrl2x().isEmpty() ? page.thumbnailUrl2x() : page.thumbnailUrl();
}

} // namespace

MenuCell::MenuCell(qreal separatorHeight)
    : m_separatorHeight(separatorHeight)
{
}

void MenuCell::setUp()
{
    TableViewCell::setUp();
    setSelectionStyle(ui::SelectionStyle::None);
    setBackgroundColor(colors::withWhite(0.15));
    m_line = contentView()->add();
    m_line->setBackgroundColor(colors::charcoal());
}

void MenuCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The width is the whole cell's, not the content view's, so the line can run on where the
    // content view is narrower.
    m_line->setFrame({0, contentView()->height() - m_separatorHeight, width(), m_separatorHeight});
}

void MenuCell::setSelected(bool selected)
{
    TableViewCell::setSelected(selected);
    // The selection style is None, so this colour marks the row. It equals the line's, which
    // merges with a selected row.
    contentView()->setBackgroundColor(selected ? colors::charcoal() : colors::clear());
}

VZTMenuTableViewCell::VZTMenuTableViewCell()
    : MenuCell(1)
{
}

void VZTMenuTableViewCell::setUp()
{
    MenuCell::setUp();
    m_iconImageView = contentView()->add<ui::ImageView>(kIconFrame);
    m_iconImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_iconImageView->setImage(ui::Image::named("ic_vzt"));

    m_titleLabel = contentView()->add<ui::Label>(kTitleFrame);
    m_titleLabel->setFont(fonts::proximaNovaFontOfSize(18));
    m_titleLabel->setTextColor(colors::navLightGrey());
    m_titleLabel->setNumberOfLines(0);
}

void VZTMenuTableViewCell::configureWithSection(const VZTPageItem& section)
{
    m_titleLabel->setText(cleanedText(section.title()));
    remote_image::load(*m_iconImageView, thumbnailOf(section), {.spinner = kSpinner});
}

VZTShowCell::VZTShowCell()
    : MenuCell(2)
{
}

void VZTShowCell::setUp()
{
    MenuCell::setUp();
    m_cellImageView = contentView()->add<ui::ImageView>();
    m_cellImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
}

void VZTShowCell::setShow(const VZTPageItem& show)
{
    setAccessibilityLabel(cleanedText(show.title()));
    remote_image::load(*m_cellImageView, thumbnailOf(show),
        {.spinner = kSpinner, .completion = guarded(this, [this](const ui::Image&) { setNeedsLayout(); })});
    setNeedsLayout();
}

void VZTShowCell::layoutSubviews()
{
    MenuCell::layoutSubviews();
    // A square keeps the spinner in sight until the logo is there.
    const ui::Image& logo = m_cellImageView->image();
    m_cellImageView->setFrame(
        calculateLeftAlignedImageViewFrame(contentView()->size(), logo ? logo.size() : QSizeF(1, 1)));
}

// Scales the logo into the room within the margins and centres it vertically. In a content of 320
// by 72 the room is 280 by 42: a logo of 200 by 100 becomes 84 by 42 at y 15, and one of 560 by 42
// becomes 280 by 21 at y 25.5.
QRectF VZTShowCell::calculateLeftAlignedImageViewFrame(const QSizeF& content, const QSizeF& image)
{
    const QSizeF room(content.width() - kLogoMargins.horizontal(), content.height() - kLogoMargins.vertical());
    // QSizeF::scaled gives back the whole room for a size with a zero side, hence the zero width
    // for an empty image.
    const QSizeF size = image.isEmpty() ? QSizeF(0, room.height()) : image.scaled(room, Qt::KeepAspectRatio);
    return {QPointF(kLogoMargins.left, (content.height() - size.height()) / 2), size};
}

} // namespace vzt
