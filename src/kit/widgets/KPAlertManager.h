#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vzt {

namespace ui {
class AlertView;
}

/// A button of an alert, written as `{"Retry", guarded(this, [this] { load(); })}`.
struct KPAlertButtonItem {
    QString title;
    std::function<void()> action = {};

    static KPAlertButtonItem okButton() { return {"OK"}; }
    static KPAlertButtonItem cancelButton() { return {"Cancel"}; }
    static KPAlertButtonItem dismissButton() { return {"Dismiss"}; }
    static KPAlertButtonItem noButton() { return {"No"}; }
};

/// Makes alerts whose buttons carry their own actions. The actions live as long as their alert. Main thread only.
class KPAlertManager {
public:
    /// An alert that is not shown yet.
    static std::shared_ptr<ui::AlertView> alertViewWithTitle(const QString& title, const QString& message,
        std::optional<KPAlertButtonItem> cancelButtonItem, std::vector<KPAlertButtonItem> otherButtonItems = {});
    /// Shows an alert with at most ten other buttons.
    static void showAlertViewWithTitle(const QString& title, const QString& message,
        std::optional<KPAlertButtonItem> cancelButtonItem = KPAlertButtonItem::okButton(),
        std::vector<KPAlertButtonItem> otherButtonItems = {});
};

} // namespace vzt
