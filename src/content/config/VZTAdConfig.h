#pragma once

#include "content/config/VZTArchivedModel.h"

namespace vzt {

/// The ad server and its slots. Numbers are kept as their text.
class VZTAdConfig : public VZTArchivedModel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, networkID, setNetworkID);
    KP_PROPERTY(QString, playerProfile, setPlayerProfile);
    /// The ad server's URL.
    KP_PROPERTY(QString, domainName, setDomainName);
    KP_PROPERTY(QString, videoFallbackID, setVideoFallbackID);
    KP_PROPERTY(QString, displayFallbackID, setDisplayFallbackID);
    /// The site section of live video.
    KP_PROPERTY(QString, liveVideoCSID, setLiveVideoCSID);
    /// Such as "300,250|320,50".
    KP_PROPERTY(QString, bannerCompatibleDimensions, setBannerCompatibleDimensions);
    KP_PROPERTY(QString, bannerWidth, setBannerWidth);
    KP_PROPERTY(QString, bannerHeight, setBannerHeight);
    KP_PROPERTY(QString, bannerSlotAdUnits, setBannerSlotAdUnits);
    KP_PROPERTY(QString, bannerSlotID, setBannerSlotID);

protected:
    std::vector<ArchiveKey> archiveKeys() const override;
};

} // namespace vzt
