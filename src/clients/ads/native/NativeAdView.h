#pragma once

#include <memory>

namespace vzt::ui {
class Button;
class ImageView;
class Label;
} // namespace vzt::ui

namespace vzt::ads {

struct NativeAdPlacement;

/// Adopted by a view that shows a native ad. The client fills the parts, any of which may be null, and handles taps on
/// the view and on its disclosure button.
class NativeAdView {
public:
    virtual ~NativeAdView() = default;

    virtual std::shared_ptr<ui::Label> adTitle() const = 0;
    virtual std::shared_ptr<ui::Label> adSponsoredBy() const = 0;
    virtual std::shared_ptr<ui::ImageView> adThumbnail() const = 0;
    /// The client gives it an icon unless it has one.
    virtual std::shared_ptr<ui::Button> disclosureButton() const = 0;

private:
    friend class NativeAdClient;

    std::shared_ptr<NativeAdPlacement> m_nativeAdPlacement;
};

} // namespace vzt::ads
