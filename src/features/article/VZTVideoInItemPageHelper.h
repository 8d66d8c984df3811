#pragma once

#include "kit/screens/InlinePlayer.h"
#include "platform/foundation/Object.h"

#include <QString>

namespace vzt {

class VZTItemModel;
class VZTVideoController;
class VZTViewController;

/// The screen that owns a `VZTVideoInItemPageHelper`.
class VZTVideoInItemPageHelperDelegate {
public:
    virtual ~VZTVideoInItemPageHelperDelegate() = default;

    virtual void playerFrameMayHaveChanged() = 0;
    /// These make the bar's buttons stand for the page's item, or for one video.
    virtual void setupNavigationBarHelperForDefaultContent() = 0;
    virtual void setupNavigationBarHelperForVideo(const std::shared_ptr<VZTVideo>& video) = 0;
    virtual QString defaultAnnotationTitle() = 0;
    /// Supplies what a video lacks for the title under the player. May be null.
    virtual std::shared_ptr<VZTItemModel> fallbackItemModelForPopulatingAnnotationView() = 0;
    virtual bool isThereAnyVideo() = 0;
    virtual void videoHeaderDidCollapse() { }
};

/// Runs the player at the top of an item's page. On a video-first page it is the content, and opens at once; elsewhere
/// it is a header that the reader may expand. The player itself is the owner's `currentPlayer`.
class VZTVideoInItemPageHelper : public Object, public VZTVideoControllerDelegate {
public:
    /// `make<VZTVideoInItemPageHelper>(sectionId, weak(this), true)`, from a screen that is also the delegate.
    template <class Owner>
    VZTVideoInItemPageHelper(QString sectionId, const std::weak_ptr<Owner>& owner, bool isInherentlyVideo)
        : m_viewController(owner)
        , m_delegate(owner)
        , m_sectionId(std::move(sectionId))
        , m_isInherentlyVideo(isInherentlyVideo)
    {
    }

    /// Makes the player once, for a list that is not empty, and shows it.
    void setupCurrentPlayerWithVideos(const VZTVideoList& videos);
    /// Plays the main video in half a second.
    void startPlayingVideo();
    void playVideo();
    void closeVideo();
    void updatePlayerForNavBarHeightChange();
    /// Detaches the player and forgets the owner.
    void cleanUpForDealloc();

    qreal heightForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) override;
    std::shared_ptr<ui::View> viewForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) override;
    qreal heightForTopSpaceAboveVideo() override;
    void videoHeaderWillExpand(InlinePlayer& player) override;
    void videoHeaderDidExpand(InlinePlayer& player) override;
    void videoHeaderWillCollapse(InlinePlayer& player) override;
    void videoHeaderDidCollapse(InlinePlayer& player) override;
    void shareVideo(const std::shared_ptr<VZTVideo>& video) override;
    void followVideo(const std::shared_ptr<VZTVideo>& video) override;
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override;
    void startedPlayingVideo(const std::shared_ptr<VZTVideo>& video) override;

private:
    std::shared_ptr<VZTVideoController> currentPlayer() const;
    std::shared_ptr<VZTVideoController> makePlayer(const VZTVideoList& videos) const;
    void setupVideoExperience();
    void showVideoHeaderView();

    // One object, seen both ways.
    std::weak_ptr<VZTViewController> m_viewController;
    std::weak_ptr<VZTVideoInItemPageHelperDelegate> m_delegate;
    QString m_sectionId;
    bool m_isInherentlyVideo;
};

} // namespace vzt
