/*
 * Shows one news item as a badge and a title inside a clipping container, over a thin line in the
 * colour of its kind. The item's type and links choose the badge once, in setUp. Layout measures
 * the badge first, gives the container the width that is left, and sets the title to its full text
 * width, so that a long title runs past the container. animate then moves the title to uncover its
 * end, and reset brings it back. A tap goes to the weakly held delegate.
 */
#include "kit/screens/ticker/VZTTickerItemView.h"

#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "kit/screens/ticker/VZTTickerIndicatorView.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/gestures/Gestures.h"

#include <cmath>

namespace vzt {
namespace {

constexpr int kDevelopingStoryTypeID = 6;
constexpr qreal kIndicatorX = 6;
constexpr qreal kIndicatorPadding = 8;
constexpr qreal kTitleMargin = 8;
constexpr QSizeF kLargestTitle(10000, 30);
constexpr Seconds kSlideDuration = 4s;

VZTTickerIndicatorView::Kind kindOf(const VZTItemModel& item)
{
    using enum VZTTickerIndicatorView::Kind;
    // Tested before the content type, so a developing story that is a video gets the Developing
    // badge, while leadsToPage still denies it an arrow.
    if (item.typeID() == kDevelopingStoryTypeID)
        return Developing;
    return item.contentType() == "video" ? Live : BreakingNews;
}

bool leadsToPage(const VZTItemModel& item)
{
    // Either link is enough if some text remains after cleaning.
    const bool hasLink = !cleanedText(item.dataLink()).isEmpty() || !cleanedText(item.link()).isEmpty();
    return hasLink && item.contentType() != "video";
}

} // namespace

VZTTickerItemView::VZTTickerItemView(const QRectF& frame, std::shared_ptr<VZTItemModel> item)
    : View(frame)
    , m_itemModel(std::move(item))
{
}

void VZTTickerItemView::setUp()
{
    View::setUp();
    setClipsToBounds(true);
    const auto kind = kindOf(*m_itemModel);
    m_indicatorView = add<VZTTickerIndicatorView>(kind, m_itemModel->type(), leadsToPage(*m_itemModel));

    m_labelContainer = add();
    m_labelContainer->setClipsToBounds(true);
    m_titleLabel = m_labelContainer->add<ui::Label>();
    m_titleLabel->setFont(fonts::breakingTitle());
    m_titleLabel->setText(cleanedText(m_itemModel->title()));
    setHasDarkBackground(false);

    const bool isDeveloping = kind == VZTTickerIndicatorView::Kind::Developing;
    m_separatorView = add();
    m_separatorView->setBackgroundColor(isDeveloping ? colors::developingSeperator() : colors::liveBreakingSeperator());

    // Readers take the ticker as one button that changes its name from item to item, and not as items that come and go.
    setAccessibilityLabel(m_titleLabel->text());
    setAccessibilityElementsHidden(true);
    addGesture<ui::TapGestureRecognizer>(guarded(this, [this] {
        if (const auto delegate = m_delegate.lock())
            delegate->didSelectTickerItemView(*this);
    }));
    layoutIfNeeded();
}

QString VZTTickerItemView::spokenTitle() const
{
    // "LIVE" becomes "live" and then "Live: " before the title. An empty badge has to return
    // first, because front() needs a character.
    const QString badge = m_indicatorView->text().toLower();
    if (badge.isEmpty())
        return m_titleLabel->text();
    return badge.front().toUpper() + badge.mid(1) + ": " + m_titleLabel->text();
}

void VZTTickerItemView::setHasDarkBackground(bool dark)
{
    m_titleLabel->setTextColor(dark ? colors::white() : colors::breakingTitle());
}

void VZTTickerItemView::layoutSubviews()
{
    const QSizeF room = bounds().size();
    const auto band = [&](qreal x, qreal width, qreal height) {
        // In a strip 32 high, the title's height of 30 gives y = 1. Rounding keeps odd differences
        // off half points.
        return QRectF(x, std::round((room.height() - height) / 2), width, height);
    };
    const QSizeF badge = m_indicatorView->intrinsicContentSize();
    m_indicatorView->setFrame(band(kIndicatorX, badge.width(), badge.height() + kIndicatorPadding));

    const qreal left = m_indicatorView->maxX() + kTitleMargin;
    m_labelContainer->setFrame(band(left, room.width() - left - kTitleMargin, kLargestTitle.height()));
    const qreal textWidth = std::ceil(m_titleLabel->sizeThatFits(kLargestTitle).width());
    m_titleLabel->setSize({std::min(textWidth, kLargestTitle.width()), kLargestTitle.height()});
    // A layout pass puts the title back at its start, and reset relies on that.
    m_titleLabel->setX(titleX(false));

    m_separatorView->setFrame({0, room.height() - 1, room.width(), 1});
}

qreal VZTTickerItemView::titleX(bool showingEnd) const
{
    // A title of 300 in a container of 238 has an excess of 62: left-to-right text starts at 0 and
    // ends at -62, right-to-left text the other way round. A title that fits gives 0 for both.
    const qreal excess = std::max<qreal>(0, m_titleLabel->width() - m_labelContainer->width());
    return showingEnd != m_titleLabel->text().isRightToLeft() ? -excess : 0;
}

void VZTTickerItemView::animate(Seconds delay)
{
    // titleX compares widths, so layout has to be up to date. A title that fits stands at its end
    // already and starts no animation.
    layoutIfNeeded();
    if (m_titleLabel->x() == titleX(true))
        return;
    ui::animate({.duration = kSlideDuration, .delay = delay, .allowUserInteraction = true},
        [&] { m_titleLabel->setX(titleX(true)); });
}

void VZTTickerItemView::reset()
{
    // The running slide goes first, so that it does not carry on over the position that layout
    // sets.
    m_titleLabel->removeAllAnimations();
    layoutSubviews();
}

} // namespace vzt
