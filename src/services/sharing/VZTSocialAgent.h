#pragma once

#include "platform/foundation/Object.h"
#include "platform/system/sharing/Activity.h"

#include <QVariantMap>

namespace vzt {

namespace ui {
class ProgressOverlay;
}
class VZTAlertCenterItem;
class VZTChannel;
class VZTItemModel;
class VZTVideo;

inline const QString kVZTSocialAgentShareTitleKey = QStringLiteral("kVZTSocialAgentShareTitleKey");
inline const QString kVZTSocialAgentShareLinkKey = QStringLiteral("kVZTSocialAgentShareLinkKey");

/// Presents a screen's share sheets, in which each activity gets a text of its own. A null item, video or channel is
/// shared as the site's home page. Main thread only.
class VZTSocialAgent : public Object {
public:
    using OverlaySource = std::function<std::shared_ptr<ui::ProgressOverlay>()>;

    std::shared_ptr<ui::ViewController> viewController() const { return m_viewController.lock(); }
    /// The screen that presents the sheets, and the way to its progress overlay, which is only asked while it lives.
    void setViewController(std::weak_ptr<ui::ViewController> controller, OverlaySource progressOverlay = {});

    /// The agent never resets it.
    bool isSharingFromNotification() const { return m_isSharingFromNotification; }
    void setIsSharingFromNotification(bool fromNotification) { m_isSharingFromNotification = fromNotification; }

    void shareApp();
    void shareStory(const std::shared_ptr<VZTItemModel>& item);
    void shareVideo(const std::shared_ptr<VZTVideo>& video);
    void shareLiveVideo(const std::shared_ptr<VZTItemModel>& item);
    void shareMessage(const QString& message);
    void shareTitleAndLinkDictionary(const QVariantMap& dictionary);
    void shareBrowserURL(const Url& url, const QString& browserTitle);
    /// Fetches what the entry stands for, and shares its headline when there is nothing to fetch.
    void shareAlertCenterItem(const std::shared_ptr<VZTAlertCenterItem>& entry);

    /// Stars the video, or takes its star away.
    /// Both answer false when the change could not be saved, and nothing changed.
    bool followVideo(const std::shared_ptr<VZTVideo>& video);
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) const;
    /// The same for a list's item that stands for a video, which is starred as it is.
    bool followVideoItem(const std::shared_ptr<VZTItemModel>& item);
    bool videoItemIsFollowed(const std::shared_ptr<VZTItemModel>& item) const;

    static sys::ActivityItems activityItemsForAppShare();
    static sys::ActivityItems activityItemsWithItemModel(const std::shared_ptr<VZTItemModel>& item);
    static sys::ActivityItems activityItemsWithLiveVideoItemModel(const std::shared_ptr<VZTItemModel>& item);
    static sys::ActivityItems activityItemsWithSlideshowChannel(const std::shared_ptr<VZTChannel>& channel);
    static sys::ActivityItems activityItemsWithTitleAndLinkDictionary(const QVariantMap& dictionary);
    static sys::ActivityItems activityItemsWithBrowserUrl(const QString& url, const QString& browserTitle);
    static sys::ActivityItems activityItemsWithMessage(const QString& message);

    void presentActivityViewControllerWithActivityItems(sys::ActivityItems items);
    /// With "Open in Safari" in place of copying.
    void presentURLActivityViewControllerWithActivityItems(sys::ActivityItems items);

    /// Both fall back on the site's home page.
    static QString humanReadableVideoLinkForItem(const std::shared_ptr<VZTItemModel>& item);
    static QString humanReadableLinkFromAlertCenterItem(const std::shared_ptr<VZTAlertCenterItem>& entry);

    // The configuration's templates, null where it has none. Values are escaped for the HTML bodies.
    static QString sharePrefix();
    static QString alertEmailSubject();
    static QString emailBodyForAlertMessage(const QString& message);
    static QString emailBodyForShareHeadline(const QString& headline, const QString& link);
    static QString emailBodyForShareLiveVideo(const QString& headline, const QString& link);

private:
    void present(sys::ActivityItems items, std::vector<std::shared_ptr<sys::Activity>> activities,
        const QStringList& excludedTypes);
    void setBusy(bool busy);

    std::weak_ptr<ui::ViewController> m_viewController;
    OverlaySource m_progressOverlay;
    bool m_isSharingFromNotification = false;
};

} // namespace vzt
