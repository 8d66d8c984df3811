#pragma once

#include "features/video/VZTVideoView.h"

namespace vzt {

/// A story's player: the movie or its cover, the owner's annotation and the open drawer, one under the other.
class VZTVideoStoryVideoView : public VZTVideoView {
public:
    qreal headerViewHeightWhenExpanded() const override { return 0; }
    qreal videoPlayerHeight() const override;

    void setVideoThumbnailUrl(const QString& address);
    void removeThumbnail();
    void resetAnnotationView();
    bool drawerExpanded() const { return m_drawerExpanded; }

    void setHidesMoreDrawer(bool hides) override;
    /// Shows the view. Only the first call does anything.
    void expandDrawer() override;
    /// Stops, and puts the cover back.
    void close() override;
    void closeVideo() override { minimizeVideo(); }

protected:
    void didInitialize() override;
    QRectF drawerHeaderFrame() override;
    void animateExpansionOfVideo() override;
    void beginPlayerPolling() override;
    void showLoadingVideoIndicator() override { }
    void persistentLiveVideoHeightDidChange() override;

private:
    void makeCover();
    void showCover();
    qreal topSpace() const;
    qreal annotationBottom() const;
    qreal unusedHeight() const;

    std::shared_ptr<ui::ImageView> m_coverView;
    std::shared_ptr<ui::View> m_annotationView;
    qreal m_annotationHeight = 0;
    bool m_drawerExpanded = false;
};

} // namespace vzt
