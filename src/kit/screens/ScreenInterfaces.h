#pragma once

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

/// Where screens of different features meet without knowing each other.
namespace vzt {

namespace ui {
class ImageView;
}

// The reader chose a row of the menu. Videos stop on either.
inline const QString kVZTDidSelectSectionNotification = "kVZTDidSelectSectionNotification";
inline const QString kVZTDidSelectShowNotification = "kVZTDidSelectShowNotification";

/// Asks the menu for the inbox. The user info may hold something to share under "shareObject".
inline const QString kVZTAlertCenterNeedsPresentingNotification = "kVZTAlertCenterNeedsPresentingNotification";
inline const QString kVZTTutorialNeedsPresentingNotification = "kVZTTutorialNeedsPresentingNotification";
inline const QString kSlideshowWasDismissedNotification = "slideshowWasDismissed";

/// The star in the bar was tapped. The user info holds 1 or 0 under `kVZTVideoStoryFavouriteStateValue`.
inline const QString kVZTVideoStoryFavouriteStateChangeNotification = "kVZTVideoStoryFavouriteStateChangeNotification";
inline const QString kVZTVideoStoryFavouriteStateValue = "kVZTVideoStoryFavouriteStateValue";

/// A page of the article pager.
class VZTWalksetItemDetailViewController {
public:
    virtual ~VZTWalksetItemDetailViewController() = default;

    int viewControllerIndexInWalkset() const { return m_indexInWalkset; }
    void setViewControllerIndexInWalkset(int index) { m_indexInWalkset = index; }
    bool presentedModally() const { return m_presentedModally; }
    void setPresentedModally(bool modally) { m_presentedModally = modally; }

private:
    int m_indexInWalkset = 0;
    bool m_presentedModally = false;
};

/// A page that opens its share sheet when a push's action asks for that.
class VZTArticlesPageViewControllerChild {
public:
    virtual ~VZTArticlesPageViewControllerChild() = default;
    virtual void handleRemoteNotificationShareRequest() = 0;
};

/// A row of photos that a closing slide show shrinks back into. It is implemented by the scroll view that is the
/// photos' superview.
class PhotoStrip {
public:
    virtual ~PhotoStrip() = default;

    /// In the strip's content. Empty for a caption that it does not know.
    virtual QRectF rectForImageWithCaption(const QString& caption) = 0;
    /// Null for a photo that has no view at present.
    virtual std::shared_ptr<ui::ImageView> imageViewForImageWithCaption(const QString& caption) = 0;
    /// Gives views to the photos that are in sight, and to no others.
    virtual void reloadImagesIfNecessary() = 0;
};

/// A controller that wants to close the modal screen it presents in its own way.
class VZTDismissingPresenter {
public:
    virtual ~VZTDismissingPresenter() = default;
    virtual void dismissModalWithCompletion(std::function<void()> completion) = 0;
};

} // namespace vzt
