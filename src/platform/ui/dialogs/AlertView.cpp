/*
 * Builds an alert's card in the middle of the screen: a block of title, message and accessory
 * above a block of buttons, each scrolling by itself when the two are too tall together. Dialog
 * calls makePanel at each showing, so a changed message or accessory takes effect at the next one,
 * and animates the card from and to the look that setPanelAway gives it. Buttons may be drawn out
 * of order but keep the index they were added with.
 */
#include "platform/ui/dialogs/AlertView.h"

#include "platform/ui/core/Screen.h"
#include "platform/ui/dialogs/DialogParts.h"

#include <cmath>
#include <numeric>

namespace vzt::ui {
namespace {

using dialogParts::kHairline;

constexpr qreal kWidth = 270;
constexpr qreal kSidePadding = 16;
constexpr qreal kTopPadding = 20;
constexpr qreal kParagraphGap = 5;
constexpr qreal kAccessoryGap = 12;
constexpr qreal kButtonHeight = 44;
constexpr qreal kScreenMargin = 40;
constexpr qreal kEnteringScale = 1.15;
constexpr qreal kLeavingScale = 0.92;
const QColor kMessageColor(40, 40, 44);

} // namespace

AlertView::AlertView(const QString& title, const QString& message, const QString& cancelButtonTitle,
    const QStringList& otherButtonTitles)
    : Dialog(title)
    , m_message(message)
{
    if (!cancelButtonTitle.isEmpty())
        setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
    for (const QString& other : otherButtonTitles)
        addButtonWithTitle(other);
}

std::shared_ptr<View> AlertView::makePanel()
{
    const qreal room = screen::height() - 2 * kScreenMargin;
    const auto fullText = makeText();
    // Buttons may take what the text leaves, but at least half the room, and the text then gets
    // the rest. With 600 of room, a text of 500 and five stacked buttons of 44, the buttons' limit
    // is 300, they take 220, and the text scrolls in 380.
    const auto buttons = dialogParts::limitedTo(std::max(room / 2, room - fullText->height()), makeButtons());
    const auto text = dialogParts::limitedTo(room - buttons->height(), fullText);

    const auto card = dialogParts::makeCard(kWidth);
    card->addSubview(text);
    card->addSubview(buttons);
    buttons->setY(text->height());
    const QRectF frame = centered({kWidth, buttons->maxY()}, screen::bounds());
    card->setFrame({QPointF(std::floor(frame.x()), std::floor(frame.y())), frame.size()});
    return card;
}

std::shared_ptr<View> AlertView::makeText() const
{
    const auto block = make<View>();
    const qreal width = kWidth - 2 * kSidePadding;
    qreal y = kTopPadding;
    const auto append = [&](const std::shared_ptr<View>& view, qreal gap) {
        // The gap counts only below something else: the first view sits at 20, and after a title
        // 21 high the message starts at 46.
        view->setFrame({kSidePadding, y + (y > kTopPadding ? gap : 0), width, view->height()});
        block->addSubview(view);
        y = view->maxY();
    };

    if (!title().isEmpty())
        append(dialogParts::makeText(title(), Font::boldSystem(17), Qt::black, width), 0);
    if (!m_message.isEmpty()) {
        const Font font = Font::system(title().isEmpty() ? 16 : 14);
        append(dialogParts::makeText(m_message, font, kMessageColor, width), kParagraphGap);
    }
    if (m_accessory)
        append(m_accessory, kAccessoryGap);
    // Comes before the size is set, since the block grows here and could otherwise stretch or
    // shift an accessory just placed.
    block->setAutoresizesSubviews(false);
    block->setSize({kWidth, y + kTopPadding});
    return block;
}

std::shared_ptr<View> AlertView::makeButtons()
{
    std::vector<int> order(numberOfButtons());
    std::iota(order.begin(), order.end(), 0);
    // Measured in bold, the wider face, as one of the two will be drawn so.
    const auto fitsHalf = [&](int index) {
        const auto button = dialogParts::makeButton(buttonTitleAtIndex(index), Font::boldSystem(), {});
        return button->sizeThatFits({}).width() <= kWidth / 2;
    };
    const bool sideBySide = order.size() == 2 && std::ranges::all_of(order, fitsHalf);
    // Stacked, the cancel button goes to the bottom and the others keep their order: 0, 1, 2 with
    // cancel 0 becomes 1, 2, 0.
    if (!sideBySide)
        std::ranges::stable_partition(order, [&](int index) { return index != cancelButtonIndex(); });

    const auto block = make<View>();
    QRectF frame(0, 0, sideBySide ? kWidth / 2 : kWidth, kButtonHeight);
    for (const int index : order) {
        const Font font = index == order.back() ? Font::boldSystem() : Font::system();
        const auto button = dialogParts::makeButton(buttonTitleAtIndex(index), font, frame);
        bindButton(*button, index);
        block->addSubview(button);
        dialogParts::addHairline(*block, {frame.topLeft(), QSizeF(frame.width(), kHairline)});
        if (frame.x() > 0)
            dialogParts::addHairline(*block, {frame.topLeft(), QSizeF(kHairline, frame.height())});
        block->setSize({kWidth, frame.bottom()});
        frame.translate(sideBySide ? QPointF(frame.width(), 0) : QPointF(0, frame.height()));
    }
    return block;
}

void AlertView::setPanelAway(View& panel, bool entering)
{
    panel.setAlpha(0);
    panel.setScale(entering ? kEnteringScale : kLeavingScale);
}

void AlertView::reportClick(int index)
{
    if (const auto delegate = m_delegate.lock())
        delegate->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::reportDismissal(int index)
{
    // By now the dialog is out of the queue and its window closed, so a delegate may show it again
    // from here.
    if (const auto delegate = m_delegate.lock())
        delegate->alertViewDidDismissWithButtonIndex(*this, index);
}

} // namespace vzt::ui
