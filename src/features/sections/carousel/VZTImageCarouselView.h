#pragma once

#include "features/sections/SectionDelegates.h"
#include "features/sections/cells/VZTControlsOverlayView.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt {

class VZTCarouselItemView;
class VZTChannel;

/// Pages through a channel's items. A tap opens the one in sight, and a long press offers to share or star it.
class VZTImageCarouselView : public ui::ScrollView, public VZTControlsOverlayViewDelegate {
public:
    using ScrollView::ScrollView;

    /// When it is also a `VZTStorySharingDelegate`, it shares and stars too.
    void setPresenterShowDelegate(std::weak_ptr<VZTItemPresenterShowDelegate> delegate) { m_presenter = delegate; }
    /// Builds the pages, at the view's present height. The channel may be null.
    void setCarousel(std::shared_ptr<VZTChannel> channel);
    /// The page at the left edge.
    int currentPage() const;
    /// The width of a page.
    virtual qreal intrinsicWidth() const;

    bool isCurrentlyFollowing() override;
    void didTapOnFollow() override;
    void didTapOnShare() override;
    void overlayViewWillClose(VZTControlsOverlayView& overlay) override;

protected:
    void setUp() override;
    /// Where an item view begins within its page.
    virtual qreal xOffset() const { return 5; }
    virtual qreal overlayXOffset() const { return 10; }
    virtual std::shared_ptr<VZTCarouselItemView> makeItemView() const;

private:
    /// Null in an empty carousel.
    std::shared_ptr<VZTItemModel> currentItem() const;
    std::shared_ptr<VZTStorySharingDelegate> sharingDelegate() const;
    void imageTapped(const QPointF& point);
    void longTap();
    void setSiblingsAlpha(qreal alpha);

    std::weak_ptr<VZTItemPresenterShowDelegate> m_presenter;
    std::shared_ptr<VZTChannel> m_carousel;
    std::shared_ptr<ui::View> m_carouselContentView;
    std::shared_ptr<VZTControlsOverlayView> m_controlsOverlayView;
};

/// The top stories' carousel: a card whose pages touch.
class VZTTopNewsCarouselView : public VZTImageCarouselView {
public:
    using VZTImageCarouselView::VZTImageCarouselView;

    qreal intrinsicWidth() const override;

protected:
    void setUp() override;
    qreal xOffset() const override { return 0; }
    qreal overlayXOffset() const override { return 0; }
    std::shared_ptr<VZTCarouselItemView> makeItemView() const override;
};

} // namespace vzt
