#pragma once

#include "clients/ads/native/NativeAdView.h"
#include "features/sections/cells/VZTBasicChannelItemCell.h"

namespace vzt {

/// The sponsored row of a channel. The native-ad client fills it and handles its taps.
class VZTSharethroughCell : public VZTBasicChannelItemCell, public ads::NativeAdView {
public:
    VZTSharethroughCell();

    /// The same for every placement, width and ad.
    static constexpr qreal intrinsicHeightForPlacementKey() { return 90; }

    std::shared_ptr<ui::Label> adTitle() const override { return m_labelAdTitle; }
    std::shared_ptr<ui::Label> adSponsoredBy() const override { return m_labelAdSponsoredBy; }
    std::shared_ptr<ui::ImageView> adThumbnail() const override { return m_imageAdThumbnail; }
    std::shared_ptr<ui::Button> disclosureButton() const override { return m_buttonDisclosureButton; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> m_adBackgroundView;
    std::shared_ptr<ui::View> m_lineSeparator;
    std::shared_ptr<ui::Label> m_labelAdTitle;
    std::shared_ptr<ui::Label> m_labelAdSponsoredBy;
    std::shared_ptr<ui::ImageView> m_imageAdThumbnail;
    std::shared_ptr<ui::Button> m_buttonDisclosureButton;
};

} // namespace vzt
