#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"
#include "platform/ui/images/Image.h"

#include <variant>
#include <vector>

namespace vzt::ui {
class ViewController;
}

namespace vzt::sys {

// The share sheet's own activities. A message or a post opens the address that the configuration gives under
// "share/message", "share/twitter" or "share/facebook", with "{text}" filled in, and is not offered without one.
inline const QString kActivityTypeMessage = QStringLiteral("Message");
inline const QString kActivityTypeMail = QStringLiteral("Mail");
inline const QString kActivityTypePostToTwitter = QStringLiteral("PostToTwitter");
inline const QString kActivityTypePostToFacebook = QStringLiteral("PostToFacebook");
inline const QString kActivityTypeCopyToPasteboard = QStringLiteral("CopyToPasteboard");

/// Something to share: nothing, a text, an address, an object for the application's own activities, or an
/// `ActivityItemProvider`.
using ActivityItem = std::variant<std::monostate, QString, Url, std::shared_ptr<Object>>;
using ActivityItems = std::vector<ActivityItem>;

/// Stands in for an item until the reader has chosen what to do with it.
class ActivityItemProvider : public Object {
public:
    explicit ActivityItemProvider(ActivityItem placeholderItem);

    /// Decides which activities are offered.
    const ActivityItem& placeholderItem() const { return m_placeholderItem; }
    virtual ActivityItem item(const QString& activityType) const = 0;

private:
    ActivityItem m_placeholderItem;
};

/// One choice in the share sheet.
class Activity : public Object {
public:
    virtual QString activityType() const = 0;
    virtual QString activityTitle() const = 0;
    /// Only its shape counts.
    virtual ui::Image activityImage() const = 0;
    /// Asked with the placeholders.
    virtual bool canPerformWithActivityItems(const ActivityItems& items) const = 0;
    /// Told the real items, without those that are nothing.
    virtual void prepareWithActivityItems(const ActivityItems& items) = 0;
    /// A screen to present until `activityDidFinish`. Without one, `performActivity` is called.
    virtual std::shared_ptr<ui::ViewController> activityViewController() { return nullptr; }
    virtual void performActivity() { activityDidFinish(false); }

    void activityDidFinish(bool completed);

private:
    friend class ActivityViewController;
    std::function<void(bool completed)> m_finish;
};

} // namespace vzt::sys
