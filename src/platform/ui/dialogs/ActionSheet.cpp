/*
 * Builds a sheet's panel as a column of cards at the bottom of the screen, the cancel button in a
 * card of its own below the choices. Dialog asks for the panel at each showing, moves it off with
 * setPanelAway and animates it back. Each button is bound to its index among the titles, whatever
 * its place, and a tap comes back under that index through click to the delegate.
 */
#include "platform/ui/dialogs/ActionSheet.h"

#include "platform/ui/core/Screen.h"
#include "platform/ui/dialogs/DialogParts.h"

namespace vzt::ui {
namespace {

constexpr qreal kMargin = 10;
constexpr qreal kGap = 8;
constexpr qreal kTitlePadding = 15;
constexpr qreal kButtonHeight = 54;
constexpr qreal kButtonFontSize = 19;
constexpr qreal kHeadroom = 40;
const QColor kTitleColor(125, 125, 131);

} // namespace

ActionSheet::ActionSheet(const QString& title, const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : Dialog(title)
{
    for (const QString& other : otherButtonTitles)
        addButtonWithTitle(other);
    if (!cancelButtonTitle.isEmpty())
        setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
}

std::shared_ptr<View> ActionSheet::makePanel()
{
    const qreal width = screen::width() - 2 * kMargin;
    const auto panel = make<View>();
    qreal y = 0;
    const auto appendCard = [&](const std::shared_ptr<View>& content) {
        const auto card = dialogParts::makeCard(width);
        card->setFrame({0, y, width, content->height()});
        card->addSubview(content);
        panel->addSubview(card);
        y = card->maxY() + kGap;
    };

    // The index may be -1, or set from outside to one that has no button. Then there is no cancel
    // card, and makeChoices skips nothing.
    const bool hasCancel = cancelButtonIndex() >= 0 && cancelButtonIndex() < numberOfButtons();
    // What the choices may fill before they scroll. On a screen 800 high with a cancel card, 800 -
    // 40 - 10 - 62 leaves 688.
    const qreal room = screen::height() - kHeadroom - kMargin - (hasCancel ? kButtonHeight + kGap : 0);
    appendCard(dialogParts::limitedTo(room, makeChoices(width)));
    if (hasCancel)
        appendCard(makeButton(cancelButtonIndex(), {0, 0, width, kButtonHeight}));

    const qreal height = y - kGap;
    panel->setFrame({kMargin, screen::height() - kMargin - height, width, height});
    return panel;
}

std::shared_ptr<View> ActionSheet::makeChoices(qreal width)
{
    const auto block = make<View>();
    qreal y = 0;
    if (!title().isEmpty()) {
        const auto label = dialogParts::makeText(title(), Font::system(13), kTitleColor, width - 2 * kTitlePadding);
        label->setOrigin({kTitlePadding, kTitlePadding});
        block->addSubview(label);
        y = label->maxY() + kTitlePadding;
    }
    for (int index = 0; index < numberOfButtons(); ++index) {
        if (index == cancelButtonIndex())
            continue;
        block->addSubview(makeButton(index, {0, y, width, kButtonHeight}));
        // Without a title the first button touches the card's top edge and needs no line. The line
        // goes in after the button so that it lies over it.
        if (y > 0)
            dialogParts::addHairline(*block, {0, y, width, dialogParts::kHairline});
        y += kButtonHeight;
    }
    block->setSize({width, y});
    return block;
}

std::shared_ptr<View> ActionSheet::makeButton(int index, const QRectF& frame)
{
    const Font font = index == cancelButtonIndex() ? Font::boldSystem(kButtonFontSize) : Font::system(kButtonFontSize);
    const auto button = dialogParts::makeButton(buttonTitleAtIndex(index), font, frame);
    bindButton(*button, index);
    return button;
}

void ActionSheet::setPanelAway(View& panel, bool entering)
{
    // The panel rests a margin above the screen's bottom edge, so its height and that margin bring
    // its top down to the edge, just out of sight.
    panel.setTransform(QTransform::fromTranslate(0, panel.bounds().height() + kMargin));
}

void ActionSheet::reportClick(int index)
{
    if (const auto delegate = m_delegate.lock())
        delegate->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::reportDismissal(int index)
{
    if (const auto delegate = m_delegate.lock())
        delegate->actionSheetDidDismissWithButtonIndex(*this, index);
}

} // namespace vzt::ui
