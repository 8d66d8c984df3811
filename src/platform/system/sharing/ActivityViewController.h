/*
 * Declares the share sheet, which works out its choices when its view loads, so the items,
 * activities and exclusions have to be in place by then.
 */
#pragma once

#include "platform/system/sharing/Activity.h"
#include "platform/ui/controllers/ViewController.h"

#include <QStringList>

namespace vzt::sys {

/// The share sheet. Present it like any controller; it dismisses itself.
class ActivityViewController : public ui::ViewController {
public:
    using Activities = std::vector<std::shared_ptr<Activity>>;

    explicit ActivityViewController(ActivityItems items, Activities applicationActivities = {});

    /// Before it is presented.
    void setExcludedActivityTypes(const QStringList& types) { m_excludedTypes = types; }

protected:
    void viewDidLoad() override;

private:
    Activities offeredActivities() const;
    std::shared_ptr<ui::View> makeChoices(qreal width);
    std::shared_ptr<ui::View> makeChoice(const std::shared_ptr<Activity>& activity, const QRectF& frame);
    void choose(const std::shared_ptr<Activity>& activity);

    // Kept with their providers unresolved, because the offers are judged by the placeholders and
    // the chosen activity gets the real items.
    ActivityItems m_items;
    Activities m_applicationActivities;
    QStringList m_excludedTypes;
};

} // namespace vzt::sys
