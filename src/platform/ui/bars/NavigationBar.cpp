/*
 * Turns the items of the current and the previous screen into a title, a left view and a right
 * view, and gives the title what room the other two leave. `setItems` also registers the bar with
 * both items, through which a later change to either asks for `reloadItems`. `addItemViews`
 * chooses and creates the views, and `layoutItemViews` places them from the outside in, so the
 * title comes last. Looks come from the shared defaults, with the bar's own title attributes laid
 * over them.
 */
#include "platform/ui/bars/NavigationBar.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Button.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vzt::ui {
namespace {

constexpr qreal kTitleGap = 6;
constexpr qreal kHairlineHeight = 0.5;
const QColor kHairlineColor(0, 0, 0, 76);
constexpr qreal kBackInset = 8;
constexpr qreal kBackTitleGap = 6;
constexpr qreal kSmallestBackWidth = 48;
/// A longer way back is shown by its arrow alone.
constexpr qreal kLargestBackWidth = 130;

Image chevron()
{
    // Painted on first use and then shared. The half pen width of 1.3 stays inside the 13 by 21
    // image: the tip reaches x = 0.7 and the lower end y = 20.8.
    static const Image image = Image::painted({13, 21}, [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({{11, 1.5}, {2, 10.5}, {11, 19.5}}));
    });
    return image;
}

/// Reaches to the bar's edge, which makes it easy to hit.
class BackButton : public Button {
public:
    using Button::Button;

    // The same margin at which `layoutItemViews` starts the left view, so the two must change
    // together.
    EdgeInsets alignmentRectInsets() const override { return {.left = kBarMargin}; }
};

} // namespace

NavigationBarAppearance& NavigationBar::appearance()
{
    // One object for all bars, handed out for writing. A write tells no bar: title attributes
    // count from the next label made, background and hairline from the next entry into a window.
    static NavigationBarAppearance defaults;
    return defaults;
}

void NavigationBar::setUp()
{
    Bar::setUp();
    m_hairline = add();
    m_hairline->setBackgroundColor(kHairlineColor);
    m_hairline->setUserInteractionEnabled(false);
}

void NavigationBar::setTranslucent(bool translucent)
{
    m_isTranslucent = translucent;
    invalidateIntrinsicContentSize();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes)
{
    m_titleAttributes = attributes;
    reloadItems();
}

void NavigationBar::setItems(
    std::shared_ptr<NavigationItem> topItem, std::shared_ptr<NavigationItem> backItem, bool animated)
{
    m_topItem = std::move(topItem);
    m_backItem = std::move(backItem);
    for (const auto& item : {m_topItem, m_backItem}) {
        // Held weakly, so an item that outlives the bar does not keep it alive. An item knows one
        // bar, the last that it was given to.
        if (item)
            item->m_bar = weak(this);
    }
    if (animated && window() && !isHidden())
        crossDissolve(*this, 250ms, [&] { reloadItems(); });
    else
        reloadItems();
}

void NavigationBar::didMoveToWindow()
{
    Bar::didMoveToWindow();
    if (!window())
        return;
    setContents(appearance().backgroundImage.pixels(), appearance().backgroundImage.capInsets());
    m_hairline->setHidden(!appearance().showsShadow);
}

void NavigationBar::boundsDidChange(const QRectF& oldBounds)
{
    // A new width alone leaves the intrinsic size as it is.
    if (oldBounds.height() != bounds().height())
        invalidateIntrinsicContentSize();
}

void NavigationBar::addItemViews()
{
    // Cleared first, so that without a top item `titleView()` is null and layout meets no views of
    // the former item.
    m_leftView = m_rightView = m_titleView = nullptr;
    if (!m_topItem)
        return;

    m_titleView = m_topItem->titleView() ? m_topItem->titleView() : makeTitleLabel();
    addToRow(m_titleView);
    // Where title and items overlap, the items lie on top.
    row().sendSubviewToBack(m_titleView);
    m_rightView = addItemView(m_topItem->rightBarButtonItem());
    m_leftView = addItemView(m_topItem->leftBarButtonItem());
    // Tests the view and not the item: a left item that yields no view still leaves the place to
    // the back button.
    if (!m_leftView && m_backItem && !m_topItem->hidesBackButton()) {
        m_leftView = makeBackButton();
        addToRow(m_leftView);
    }
}

std::shared_ptr<View> NavigationBar::makeTitleLabel() const
{
    // Where neither the bar nor the defaults set a font or colour, bold system and black apply.
    const TextAttributes attributes = appearance().titleTextAttributes.merged(m_titleAttributes);
    const auto label = make<Label>();
    label->setFont(attributes.font.value_or(Font::boldSystem()));
    label->setTextColor(attributes.color.value_or(Qt::black));
    label->setText(m_topItem->title());
    return label;
}

std::shared_ptr<View> NavigationBar::makeBackButton()
{
    const BarButtonItemAppearance& look = BarButtonItem::appearance();
    const auto button = make<BackButton>(ButtonType::System);
    const auto original = [](const Image& image) { return image.withRenderingMode(Image::RenderingMode::Original); };
    button->setImage(look.backButtonImage ? original(look.backButtonImage) : chevron());
    button->setImage(original(look.highlightedBackButtonImage), ControlState::Highlighted);
    button->setContentHorizontalAlignment(HorizontalAlignment::Left);
    button->setContentEdgeInsets({.left = kBackInset});
    button->setAccessibilityLabel("Back");
    // The action is looked up at the tap, so `setBackAction` also works after the button was made.
    button->onTap(guarded(this, [this] {
        if (m_backAction)
            m_backAction();
    }));

    const auto& backItem = m_backItem->backBarButtonItem();
    const QPointF shift = look.backButtonTitleOffset + QPointF(kBackTitleGap, 0);
    // A back item decides even with an empty title, which leaves the arrow alone. Only without a
    // back item does the previous screen's title count.
    button->setTitle((backItem ? backItem->title() : m_backItem->title()).trimmed());
    button->setTitleColor(look.titleTextAttributes.color.value_or(QColor()));
    button->titleLabel()->setFont(look.titleTextAttributes.font.value_or(Font::system()));
    // Opposite insets cancel out: the title moves by `shift` but is not squeezed. The width set
    // below adds `shift.x()` to make room for the move.
    button->setTitleEdgeInsets({.top = shift.y(), .left = shift.x(), .bottom = -shift.y(), .right = -shift.x()});
    if (button->sizeThatFits({}).width() > kLargestBackWidth)
        button->setTitle({});
    // The limit was tested before the shift: a fitting width of 128 keeps its title and, shifted
    // by 6, gives a button 134 wide. A dropped title is no longer measured here.
    button->setSize(
        {std::max(kSmallestBackWidth, std::ceil(button->sizeThatFits({}).width() + shift.x())), kBarHeight});
    return button;
}

void NavigationBar::layoutItemViews()
{
    // Null while `Bar::setUp` runs, as the hairline is added after it. It starts at the bar's
    // bottom edge, thus outside its bounds, and clipping the bar would hide it.
    if (m_hairline)
        m_hairline->setFrame({0, bounds().height(), bounds().width(), kHairlineHeight});

    qreal from = kBarMargin;
    qreal to = row().width() - kBarMargin;
    // A view that the bar does not hold takes no room, and `from` stays at the margin.
    if (holds(m_leftView)) {
        place(*m_leftView, from);
        from += alignedWidth(*m_leftView) + kTitleGap;
    }
    if (holds(m_rightView)) {
        to -= alignedWidth(*m_rightView);
        place(*m_rightView, to);
        to -= kTitleGap;
    }
    // Items that meet or overlap leave the title a width of zero, not a negative one.
    if (holds(m_titleView))
        layoutTitle(from, std::max(from, to));
}

void NavigationBar::layoutTitle(qreal from, qreal to)
{
    // The size recorded when the view was set. The view's current size may be the result of an
    // earlier squeeze, and would keep it narrow after room returns.
    QSizeF size = m_topItem->m_titleViewSize;
    if (m_titleView != m_topItem->titleView() || size.isEmpty())
        size = m_titleView->sizeThatFits({to - from, kBarHeight});
    size.setWidth(std::min(std::ceil(size.width()), to - from));
    m_titleView->setSize(size);
    // Centred on the whole row, then pushed clear of the items. In a row of 320 with room from 100
    // to 310, a title of 100 stands at 110, while one of 150 would start at 85 and moves to 100.
    // The inner `max` keeps the upper limit from falling below the lower through rounding, which
    // `clamp` does not allow.
    place(*m_titleView, std::clamp((row().width() - size.width()) / 2, from, std::max(from, to - size.width())));
    // A title view may centre its content on the bar, which depends on where it now stands.
    m_titleView->setNeedsLayout();
}

} // namespace vzt::ui
