#pragma once

#include "platform/foundation/Object.h"

#include <QString>

namespace vzt::ui {
class View;
class ViewController;
} // namespace vzt::ui

namespace vzt::ads {

class NativeAdDelegate;
class NativeAdView;
struct NativeAd;

/// Ties a view to the ad that it shows, and answers its taps. The view owns it.
struct NativeAdPlacement : Object {
    NativeAdPlacement(ui::View& view, NativeAdView& parts);

    void show(const std::shared_ptr<NativeAd>& ad);

    /// The placement key and index that were last asked for.
    std::pair<QString, int> wanted;
    std::weak_ptr<ui::ViewController> presenter;
    std::weak_ptr<NativeAdDelegate> delegate;

protected:
    void setUp() override;

private:
    void openPage();
    void explain();

    ui::View& m_view;
    NativeAdView& m_parts;
    std::shared_ptr<NativeAd> m_ad;
};

} // namespace vzt::ads
