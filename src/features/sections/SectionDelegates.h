#pragma once

#include <QString>
#include <memory>
#include <vector>

/// How renderers and their views reach the screen that shows them.

namespace vzt {

namespace ui {
class ImageView;
}

class VZTAuthor;
class VZTGeneralAnalyticsContext;
class VZTItemModel;
class VZTStoryImage;

using VZTPhotoList = std::vector<std::shared_ptr<VZTStoryImage>>;

/// Opens what the reader taps. Items and contexts may be null.
class VZTItemPresenterShowDelegate {
public:
    virtual ~VZTItemPresenterShowDelegate() = default;

    virtual void showItem(const std::shared_ptr<VZTItemModel>& item, int section, int index) { }
    /// The context is what a slide show reports.
    virtual void showItemWithContext(const std::shared_ptr<VZTItemModel>& item, int section, int index,
        const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext)
    {
        showItem(item, section, index);
    }
    virtual void showSlideShowForPhotos(const VZTPhotoList& photos, int index,
        const std::shared_ptr<ui::ImageView>& photoImageView,
        const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext)
    {
    }
    virtual void moveItemToTopOfPlaylist(const std::shared_ptr<VZTItemModel>& item) { }
};

/// Does for a channel what lies beyond opening its items.
class VZTChannelAssistantDelegate {
public:
    virtual ~VZTChannelAssistantDelegate() = default;

    /// By its ref or its title.
    virtual void showSection(const QString& ref) { }
    virtual void shareStory(const std::shared_ptr<VZTItemModel>& item) { }
    virtual void viewTwitterPageForAuthors(const std::vector<std::shared_ptr<VZTAuthor>>& authors) { }
    virtual bool isAnyOfStoryVideosPlaying(const std::shared_ptr<VZTItemModel>& item) { return false; }
    virtual bool isCurrentlyPlayingVideo() { return false; }
    /// The list is about to be scrolled from code, which should not move the navigation bar.
    virtual void disableScrollingDelegateLogicOnce() { }
};

/// Shares and stars the items of a view that is no cell.
class VZTStorySharingDelegate {
public:
    virtual ~VZTStorySharingDelegate() = default;

    virtual void followUnFollowStory(const std::shared_ptr<VZTItemModel>& item) { }
    virtual bool storyIsFollowed(const std::shared_ptr<VZTItemModel>& item) { return false; }
    virtual void shareStory(const std::shared_ptr<VZTItemModel>& item) { }
};

class VZTImageCarouselViewRendererDelegate {
public:
    virtual ~VZTImageCarouselViewRendererDelegate() = default;

    virtual void carouselPageUpdatedTo(int page) = 0;
};

} // namespace vzt
