#pragma once

#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "features/sections/strip/VZTMiniGalleryView.h"

namespace vzt {

class VZTMiniPhotoGalleryItemCellDelegate;

/// The row of a gallery: its short title, a strip of its thumbnails in a box, and its title. The menu slides the strip
/// aside. A delegate that is also a `VZTMiniPhotoGalleryItemCellDelegate` hears of the strip's taps and scrolling.
class VZTMiniPhotoGalleryItemCell : public VZTBasicChannelItemCell,
                                    public VZTMiniGalleryViewDelegate,
                                    public ui::ScrollViewDelegate {
public:
    static constexpr int kStripHeight = 62;

    explicit VZTMiniPhotoGalleryItemCell(ItemTitleStyle style = galleryTitleStyle());

    static ItemTitleStyle galleryTitleStyle() { return {.verticalContentOffset = 92}; }
    /// The row shows no age, so the date does not count.
    static qreal heightForTitleText(const QString& title, const Date& timeAgo, qreal maxWidth);
    static qreal intrinsicHeightForTitleText(const QString& title, const Date& timeAgo, qreal maxWidth);

    const std::shared_ptr<VZTItemModel>& story() const { return m_story; }
    virtual void setStory(const std::shared_ptr<VZTItemModel>& story);
    void setPhotoGalleryURL(const QString& url);
    /// A reused row has a new one.
    const std::shared_ptr<VZTMiniGalleryView>& miniGallery() const { return m_miniGallery; }
    void setMiniGalleryContentOffset(qreal offset);
    std::shared_ptr<VZTGeneralAnalyticsContext> analyticsContext() const { return m_miniGallery->analyticsContext(); }
    void enableDarkBackground();
    void prepareForReuse() override;

    void miniGalleryViewDidTapOnPhotoIndex(VZTMiniGalleryView& strip, int index, const VZTPhotoList& photos,
        const std::shared_ptr<ui::ImageView>& photoImageView) override;
    void scrollViewDidScroll(ui::ScrollView& strip) override;

protected:
    void setUp() override;
    void layoutSubviews() override;
    void animateContainerViewForOpenMenuState() override;
    void animateContainerViewForClosedMenuState() override;
    bool menuIsInterruptible() const override { return true; }

    /// Where the short title and the box begin. The strip follows the box.
    virtual qreal galleryLeft() const { return kTitleLeft; }

    std::shared_ptr<ui::ImageView> m_galleryBox;
    std::shared_ptr<ui::Label> m_subTitleLabel;

private:
    void installNewStrip();
    std::shared_ptr<VZTMiniPhotoGalleryItemCellDelegate> galleryDelegate() const;

    std::shared_ptr<VZTItemModel> m_story;
    std::shared_ptr<VZTMiniGalleryView> m_miniGallery;
    QRectF m_normalGalleryFrame;
};

} // namespace vzt
