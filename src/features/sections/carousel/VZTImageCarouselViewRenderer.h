#pragma once

#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"

namespace vzt {

class VZTImageCarouselView;
class VZTPageIndicatorView;

/// Draws a channel as one row: a carousel, with dots when there are several pages.
class VZTImageCarouselViewRenderer : public VZTBaseChannelViewRenderer, public ui::ScrollViewDelegate {
public:
    using VZTBaseChannelViewRenderer::VZTBaseChannelViewRenderer;

    std::shared_ptr<VZTImageCarouselViewRendererDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTImageCarouselViewRendererDelegate> delegate) { m_delegate = delegate; }
    /// The page at which the carousel opens when it is built.
    void setCurrentPageIndex(int page) { m_currentPageIndex = page; }
    /// Null until the row has had a cell.
    const std::shared_ptr<VZTImageCarouselView>& imageCarouselView() const { return m_imageCarouselView; }
    const std::shared_ptr<VZTPageIndicatorView>& pageControl() const { return m_pageControl; }

    int currentPage() const;
    /// A page beyond the last stands for the last.
    void setPage(int page);

    int numberOfItems() const override { return 1; }
    /// Its one row shows the whole channel; a channel that nothing names is known by its first item.
    QString identifierForItemAtIndex(int) const override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;
    void showItem(const Item& item, int section, int index) override;

    /// A move that no finger makes, as by the keyboard, comes to rest at once.
    void scrollViewDidScroll(ui::ScrollView& carousel) override
    {
        if (!carousel.isScrolling())
            updateCurrentPageIndicator();
    }
    void scrollViewDidEndDragging(ui::ScrollView&, bool) override { updateCurrentPageIndicator(); }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { updateCurrentPageIndicator(); }

protected:
    void registerReusableCells() override;
    virtual std::shared_ptr<VZTImageCarouselView> makeCarouselView(const QRectF& frame) const;
    virtual qreal carouselViewWidth() const;
    static qreal carouselViewHeight();

private:
    void buildCarousel();
    void updateCurrentPageIndicator();

    std::weak_ptr<VZTImageCarouselViewRendererDelegate> m_delegate;
    std::shared_ptr<VZTImageCarouselView> m_imageCarouselView;
    std::shared_ptr<VZTPageIndicatorView> m_pageControl;
    int m_currentPageIndex = 0;
};

class VZTTopNewsCarouselViewRenderer : public VZTImageCarouselViewRenderer {
public:
    using VZTImageCarouselViewRenderer::VZTImageCarouselViewRenderer;

protected:
    std::shared_ptr<VZTImageCarouselView> makeCarouselView(const QRectF& frame) const override;
    qreal carouselViewWidth() const override { return rowWidth(); }
};

} // namespace vzt
