/*
 * Describes one bar item and builds the view that stands for it. The setters store a value and
 * call `didChange`, which has the bar that last showed the item reload, and that bar calls
 * `makeView` again. Buttons are therefore replaced rather than updated, while a custom view is
 * handed out as it is and has to be given its state directly.
 */
#include "platform/ui/bars/BarButtonItem.h"

#include "platform/ui/bars/Bar.h"
#include "platform/ui/controls/Button.h"

#include <QPainter>
#include <QPainterPath>

namespace vzt::ui {
namespace {

constexpr qreal kSmallestButtonWidth = 30;
constexpr QSizeF kSymbolSize(22, 22);
const QColor kDisabledColor(142, 142, 147, 130);

Image symbol(const QPainterPath& path)
{
    return Image::painted(kSymbolSize, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    });
}

Image stopSymbol()
{
    QPainterPath cross;
    // Each polygon begins a subpath of its own, so the two strokes are not joined.
    cross.addPolygon(QPolygonF({{4, 4}, {18, 18}}));
    cross.addPolygon(QPolygonF({{18, 4}, {4, 18}}));
    return symbol(cross);
}

Image refreshSymbol()
{
    const QRectF ring(3.5, 5, 15, 15);
    QPainterPath arrow;
    arrow.arcMoveTo(ring, 10);
    // Qt counts angles anticlockwise from three o'clock, so -280 runs clockwise from 10° to -270°,
    // the top of the ring at (11, 5). The line then leads on to the arrow's head.
    arrow.arcTo(ring, 10, -280);
    arrow.lineTo(14, 5);
    arrow.addPolygon(QPolygonF({{10.8, 1.5}, {14.3, 5}, {10.8, 8.5}}));
    return symbol(arrow);
}

} // namespace

BarButtonItem::BarButtonItem(const QString& title, Action action)
    : m_title(title)
    , m_action(std::move(action))
{
}

BarButtonItem::BarButtonItem(const Image& image, Action action)
    : m_image(image)
    , m_action(std::move(action))
{
}

BarButtonItem::BarButtonItem(SystemItem kind, Action action)
    : m_kind(kind)
    , m_action(std::move(action))
{
    // A kind yields either a title or an image with a spoken name, and a space gets neither.
    if (kind == SystemItem::Done || kind == SystemItem::Cancel) {
        m_title = kind == SystemItem::Done ? "Done" : "Cancel";
    } else if (!isSpace()) {
        m_image = kind == SystemItem::Stop ? stopSymbol() : refreshSymbol();
        m_accessibilityLabel = kind == SystemItem::Stop ? "Stop" : "Reload";
    }
}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : m_customView(std::move(customView))
{
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace()
{
    return make<BarButtonItem>(SystemItem::FlexibleSpace);
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(qreal width)
{
    auto space = make<BarButtonItem>(SystemItem::FixedSpace);
    // No bar holds the new item yet, so this triggers no reload.
    space->setWidth(width);
    return space;
}

BarButtonItemAppearance& BarButtonItem::appearance()
{
    static BarButtonItemAppearance defaults;
    return defaults;
}

void BarButtonItem::setTitle(const QString& title)
{
    m_title = title;
    didChange();
}

void BarButtonItem::setImage(const Image& image)
{
    m_image = image;
    didChange();
}

void BarButtonItem::setWidth(qreal width)
{
    m_width = width;
    didChange();
}

void BarButtonItem::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
    // `makeView` returns a custom view before it reaches the code that enables a button, so the
    // state is passed on here.
    if (auto* control = dynamic_cast<Control*>(m_customView.get()))
        control->setEnabled(enabled);
    didChange();
}

void BarButtonItem::setTintColor(const QColor& color)
{
    m_tintColor = color;
    didChange();
}

void BarButtonItem::setTitleTextAttributes(const TextAttributes& normal, const TextAttributes& disabled)
{
    m_attributes = normal;
    m_disabledAttributes = disabled;
    didChange();
}

void BarButtonItem::setAccessibilityLabel(const QString& label)
{
    m_accessibilityLabel = label;
    // Given to the custom view here for the same reason as the enabled state.
    if (m_customView)
        m_customView->setAccessibilityLabel(label);
    didChange();
}

// Does nothing until a bar has shown the item. After that each setter costs a full reload, even if
// the value is the same.
void BarButtonItem::didChange()
{
    if (const auto bar = m_bar.lock())
        bar->reloadItems();
}

std::shared_ptr<View> BarButtonItem::makeView()
{
    // For a space the custom view is null, which tells the bar to add nothing.
    if (m_customView || isSpace())
        return m_customView;

    const TextAttributes normal = appearance().titleTextAttributes.merged(m_attributes);
    const TextAttributes disabled = appearance().disabledTitleTextAttributes.merged(m_disabledAttributes);
    const auto button = make<Button>(ButtonType::System);
    // A disabled item lays its disabled attributes over the normal ones, so a font set only for
    // the normal state still holds.
    button->titleLabel()->setFont((m_isEnabled ? normal : normal.merged(disabled)).font.value_or(Font::system()));
    button->setTitleColor(normal.color.value_or(QColor()));
    button->setTitleColor(disabled.color.value_or(kDisabledColor), ControlState::Disabled);
    button->setTintColor(m_tintColor);
    button->setAccessibilityLabel(m_accessibilityLabel);
    button->setEnabled(m_isEnabled);
    // An image wins over a title if the item has both.
    if (m_image)
        button->setImage(m_image);
    else
        button->setTitle(m_title);

    // A set width can widen the button but not narrow it: if the title needs 41.3, the natural
    // width is 42, and a width of 20 still gives 42.
    const qreal natural = std::max(kSmallestButtonWidth, std::ceil(button->sizeThatFits({}).width()));
    button->setSize({std::max(m_width, natural), kBarHeight});
    if (const Image& plate = appearance().backgroundImage; plate && !m_image)
        button->setBackgroundImage(plate.withRenderingMode(Image::RenderingMode::Original));
    button->onTap(guarded(this, [this] {
        // The action is read at the tap, so `setAction` needs no reload. The copy keeps the
        // function alive while it runs, even if it replaces the item's action.
        if (const Action action = m_action)
            action();
    }));
    return button;
}

} // namespace vzt::ui
