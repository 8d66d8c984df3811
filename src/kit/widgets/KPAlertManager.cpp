/*
 * Builds alerts from buttons that carry their actions. A button's place in `items` is also its
 * index in the alert, and the handler relies on that to find the action.
 */
#include "kit/widgets/KPAlertManager.h"

#include "platform/ui/dialogs/AlertView.h"

namespace vzt {

namespace {

constexpr size_t kMostOtherButtons = 10;

} // namespace

std::shared_ptr<ui::AlertView> KPAlertManager::alertViewWithTitle(const QString& title, const QString& message,
    std::optional<KPAlertButtonItem> cancelButtonItem, std::vector<KPAlertButtonItem> otherButtonItems)
{
    auto items = std::move(otherButtonItems);
    // The cancel button takes index 0 and moves the others up by one.
    if (cancelButtonItem)
        items.insert(items.begin(), *cancelButtonItem);

    auto alert = make<ui::AlertView>(title, message);
    for (const auto& item : items)
        alert->addButtonWithTitle(item.title);
    if (cancelButtonItem)
        alert->setCancelButtonIndex(0);
    // Escape only dismisses: it takes a button without an action, though the cancel button may have one.
    const auto dismissing = std::ranges::find_if(items, [](const KPAlertButtonItem& item) { return !item.action; });
    // Read this before `items` is moved into the handler below. If every button has an action, the
    // index is -1.
    alert->setEscapeButtonIndex(dismissing == items.end() ? -1 : int(dismissing - items.begin()));
    alert->setHandler([items = std::move(items)](int index) {
        if (index >= 0 && index < int(items.size()) && items[index].action)
            items[index].action();
    });
    return alert;
}

void KPAlertManager::showAlertViewWithTitle(const QString& title, const QString& message,
    std::optional<KPAlertButtonItem> cancelButtonItem, std::vector<KPAlertButtonItem> otherButtonItems)
{
    // Cuts from the end, and before the cancel button is added, so eleven buttons can show in all.
    if (otherButtonItems.size() > kMostOtherButtons)
        otherButtonItems.resize(kMostOtherButtons);
    alertViewWithTitle(title, message, std::move(cancelButtonItem), std::move(otherButtonItems))->show();
}

} // namespace vzt
