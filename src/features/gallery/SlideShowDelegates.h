#pragma once

#include "content/model/VZTStoryImage.h"

#include <QVariantMap>
#include <vector>

namespace vzt {

using VZTPhotoList = std::vector<std::shared_ptr<VZTStoryImage>>;

/// Told when the room for the status bar above a slide show must change.
class SlideShowViewControllerDelegate {
public:
    virtual ~SlideShowViewControllerDelegate() = default;

    virtual void updateViewConstraintsForHidingStatusBar() = 0;
    virtual void updateViewConstraintsForShowingStatusBar() = 0;
};

/// What a photo's page asks of the slide show.
class VZTSlideShowCollectionViewCellProtocol {
public:
    virtual ~VZTSlideShowCollectionViewCellProtocol() = default;

    /// The page has put its caption away, or brought it back.
    virtual void tapGestureRecognized() = 0;
    virtual void swipeRecognizedToDismissView() = 0;
    virtual void shareSlideshowImage(const QVariantMap& sharingDictionary) = 0;
    virtual void processLinkWithURL(const QString& url) = 0;
};

} // namespace vzt
