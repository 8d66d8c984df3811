#pragma once

#include "features/gallery/SlideShowDelegates.h"
#include "kit/widgets/VZTAsyncImageView.h"
#include "kit/widgets/VZTParallaxCollectionViewCell.h"
#include "kit/widgets/VZTRichTextViewDataSource.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt {

class SlideCaptionView;

/// One page of the slide show: a photo that can be zoomed, over a blurred copy of itself and under its caption.
class VZTSlideShowCollectionViewCell : public VZTParallaxCollectionViewCell,
                                       public virtual ui::ScrollViewDelegate,
                                       public VZTAttributedTextViewTextDelegateLinkProcessor {
public:
    void setDelegate(std::weak_ptr<VZTSlideShowCollectionViewCellProtocol> screen) { m_delegate = std::move(screen); }
    void configureCellForUrl(const QString& url, const QString& rawCaption, const QString& captionAndCredit,
        const QString& shareUrl, bool showingAddOns);

    /// Carries the photo's caption, by which a strip finds it again.
    const std::shared_ptr<VZTAsyncImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<ui::ScrollView>& imageScrollView() const { return m_imageScrollView; }
    const std::shared_ptr<ui::ImageView>& backgroundBlurredImageView() const { return m_blurredImageView; }
    const std::shared_ptr<SlideCaptionView>& bottomOverlay() const { return m_bottomOverlay; }

    void prepareForReuse() override;
    void updateCellCoverWithLeftVisible(qreal leftVisible, qreal rightVisible) override;
    void processLinkWithURL(const QString& url) override;

    ui::View* viewForZoomingInScrollView(ui::ScrollView&) override;
    void scrollViewWillBeginZooming(ui::ScrollView&, ui::View&) override;
    void scrollViewDidEndZooming(ui::ScrollView&, ui::View&, qreal scale) override;
    void scrollViewDidScroll(ui::ScrollView&) override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void setupScrollViewForImage();
    void addGestures();
    void applyBlurWithImage(const ui::Image& image);

    void tapGestureRecognized();
    void doubleTapGestureRecognized(const QPointF& pointInPhoto);
    void swipeGestureRecognized();
    void shareButtonTapped();

    bool isZoomed() const { return m_imageScrollView->zoomScale() > 1; }
    bool isZoomingOut() const;
    void setImageToMinimumZoom() { m_imageScrollView->setZoomScale(1, true); }
    /// The photo's size before any zoom.
    QSizeF calculateOriginalImageScaledWidthAndHeight() const;
    void correctScrollViewContentOffsetForBlurredMargins();

    std::weak_ptr<VZTSlideShowCollectionViewCellProtocol> m_delegate;
    std::shared_ptr<ui::ImageView> m_blurredImageView;
    std::shared_ptr<ui::ScrollView> m_imageScrollView;
    std::shared_ptr<VZTAsyncImageView> m_imageView;
    std::shared_ptr<SlideCaptionView> m_bottomOverlay;
    QVariantMap m_sharingDictionary;
    /// Counts the reuses, so that a blur made for an earlier photo is dropped.
    int m_serial = 0;
    bool m_showingAddOns = true;
};

} // namespace vzt
