#pragma once

#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "features/sections/cells/VZTControlsOverlayView.h"

namespace vzt {

class VZTBigStoryMember;

/// One member on a big story's screen. A long press lays the share and star buttons over it, once it is a whole item.
class VZTBigStoryCollectionViewCell : public VZTBasicChannelItemCell, public VZTControlsOverlayViewDelegate {
public:
    VZTBigStoryCollectionViewCell();

    static qreal heightForItem(const VZTBigStoryMember& member, qreal width);
    static qreal imageHeightForImageWidth(qreal width);

    void configureForItem(const VZTBigStoryMember& member);
    const std::shared_ptr<ui::ImageView>& contentTypeImage() const { return m_contentTypeImage; }

    void toggleMenu() override;
    void hideMenu() override;
    void prepareForReuse() override;

    bool isCurrentlyFollowing() override { return isStoryStarred(); }
    void didTapOnFollow() override { followTapped(); }
    void didTapOnShare() override { shareTapped(); }
    void overlayViewWillClose(VZTControlsOverlayView&) override { setMenuIsShown(false); }

protected:
    void setUp() override;
    void layoutSubviews() override;
    qreal alphaDefaultValue() const override { return 0.8; }

private:
    void configureTitleForItem(const VZTBigStoryMember& member);
    void setContentTypeImageForContentType(const QString& contentType);
    /// Answers the height that the views take.
    qreal layOutForWidth(qreal width);

    std::shared_ptr<ui::ImageView> m_imageView;
    std::shared_ptr<ui::ImageView> m_contentTypeImage;
    std::shared_ptr<ui::View> m_labelBackground;
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<VZTControlsOverlayView> m_controlsOverlayView;
    bool m_isItemFullyRealized = false;
};

} // namespace vzt
