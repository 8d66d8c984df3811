/*
 * Builds a section heading: a title and, for sponsored stories, a tappable credit at the right.
 * Set-up creates both once. The configure methods each set both the title's text and the button's
 * visibility, so a reused view keeps nothing of its former state. Layout places the two by the
 * button's fitted width.
 */
#include "features/article/cells/VZTRelatedAndOutbrainHeaderView.h"

#include "features/article/cells/ArticleMetrics.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"

namespace vzt {

namespace {

constexpr qreal kLogoFontSize = 11;
constexpr qreal kLogoGap = 3;

} // namespace

void VZTRelatedAndOutbrainHeaderView::setUp()
{
    CollectionReusableView::setUp();
    setBackgroundColor(colors::alertCenterHeaderBackgroundColor());
    m_title = add<ui::Label>();
    m_title->setFont(fonts::boldHeadline());
    m_title->setTextColor(colors::charcoal());
    m_title->setAccessibilityRole(ui::AccessibilityRole::Heading);
    addOutbrainButton();
}

void VZTRelatedAndOutbrainHeaderView::addOutbrainButton()
{
    const auto logo = ui::Image::named("ic_sponsor");
    m_outbrainButton = add<ui::Button>();
    m_outbrainButton->titleLabel()->setFont(fonts::proximaNovaBoldFontOfSize(kLogoFontSize));
    m_outbrainButton->setTitle("Recommended by");
    m_outbrainButton->setTitleColor(colors::relatedAuthor());
    m_outbrainButton->setImage(logo);
    // Must follow the font, title and image: the shift below and the layout both read this width.
    m_outbrainButton->sizeToFit();

    // The logo and the words change places.
    const qreal logoWidth = logo.size().width();
    // Opposite insets move a part without resizing it. With a button 120 wide and a logo of 20,
    // the words go left by 20 and the logo right by 103, so it ends 3 past the button's edge.
    const qreal shift = m_outbrainButton->width() - logoWidth + kLogoGap;
    m_outbrainButton->setTitleEdgeInsets({.left = -logoWidth, .right = logoWidth});
    m_outbrainButton->setImageEdgeInsets({.left = shift, .right = -shift});
    m_outbrainButton->onTap(guarded(this, [this] {
        if (const auto delegate = m_outbrainDelegate.lock())
            delegate->showPrivacy();
    }));
}

void VZTRelatedAndOutbrainHeaderView::layoutSubviews()
{
    const QRectF column = ui::inset(bounds(), kArticleTextMargin, 0);
    const qreal buttonWidth = m_outbrainButton->width();
    // Stops one gap short of the column's edge, as the logo sticks out by that much.
    m_outbrainButton->setFrame({column.right() - buttonWidth - kLogoGap, 0, buttonWidth, height()});
    // The button's room is kept even while it is hidden.
    m_title->setFrame(ui::inset(column, {.right = buttonWidth + kLogoGap}));
}

void VZTRelatedAndOutbrainHeaderView::configureForVZTRelateds()
{
    m_title->setText("More from VZT News");
    m_outbrainButton->setHidden(true);
}

void VZTRelatedAndOutbrainHeaderView::configureForOutbrain()
{
    m_title->setText("Sponsored Stories");
    m_outbrainButton->setHidden(false);
}

} // namespace vzt
