/*
 * Declares a screen that leaves video playback to a helper and serves as that helper's delegate.
 * It takes the playlist channel and two titles or ids at construction, and hooks into the view's
 * life cycle, the navigation bar's height and a pan gesture.
 */
#pragma once

#include "features/article/VZTVideoInItemPageHelper.h"
#include "kit/screens/VZTViewController.h"

namespace vzt {

namespace ui {
class PanGestureRecognizer;
}
class VZTChannel;

/// Plays the first video of each of a playlist's items, one after the other.
class VZTWeekendPlaylistViewController : public VZTViewController, public VZTVideoInItemPageHelperDelegate {
public:
    /// `sectionId` is the player's ad section.
    VZTWeekendPlaylistViewController(std::shared_ptr<VZTChannel> playlist, QString sectionTitle, QString sectionId);
    ~VZTWeekendPlaylistViewController() override;

    // These three callbacks are empty on purpose of the interface only: a moved player frame or a
    // switch between default content and a video changes nothing through them.
    void playerFrameMayHaveChanged() override { }
    void setupNavigationBarHelperForDefaultContent() override { }
    void setupNavigationBarHelperForVideo(const std::shared_ptr<VZTVideo>&) override { }
    QString defaultAnnotationTitle() override;
    std::shared_ptr<VZTItemModel> fallbackItemModelForPopulatingAnnotationView() override;
    // Answers without looking at the channel, so an empty playlist gets the same answer as a full
    // one.
    bool isThereAnyVideo() override { return true; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void navigationBarDidChangeHeight(VZTNavigationBar& bar) override;
    /// The helper closes the player.
    void tryClosingVideoControlOnViewDisAppear() override { }

private:
    void pan(ui::PanGestureRecognizer& recognizer);

    std::shared_ptr<VZTChannel> m_playlistChannel;
    QString m_sectionTitle;
    QString m_sectionId;
    std::shared_ptr<VZTVideoInItemPageHelper> m_videoHelper;
    bool m_hasPoppedContent = false;
};

} // namespace vzt
