#pragma once

#include "clients/ads/server/AdSlot.h"
#include "clients/ads/server/Vast.h"

namespace vzt::ui {
class Image;
}

namespace vzt::ads {

class AdContext;

/// A picture that leads to the advertiser's page. Playing it reports the impression.
class BannerSlot : public AdSlot {
public:
    explicit BannerSlot(std::weak_ptr<AdContext> context);

    /// Out of every window the banner lets go of the decoded picture, and decodes it again from `encoded` when it
    /// shows.
    void fill(const Creative& creative, const ui::Image& picture, const QByteArray& encoded);

    std::shared_ptr<ui::View> slotBase() const override { return m_view; }
    void play() override;

private:
    std::weak_ptr<AdContext> m_context;
    std::shared_ptr<ui::View> m_view;
    QList<Url> m_impressionTrackers;
};

} // namespace vzt::ads
