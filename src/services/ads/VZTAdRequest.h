#pragma once

#include "platform/foundation/Clock.h"

#include <QString>
#include <QVariantMap>

namespace vzt {

/// What a screen or a player asks of the ad server. The factories add the reader's position to the key-values.
struct VZTAdRequest {
    enum class Type { Banner = 0, Video = 1 };

    static VZTAdRequest bannerAdRequestForIndexPageWithSectionId(
        const QString& sectionId, const QVariantMap& keyValues);
    static VZTAdRequest bannerAdRequestForStoryOrSlideshowPageWithSectionId(
        const QString& sectionId, const QString& assetId, const QVariantMap& keyValues);
    static VZTAdRequest videoAdRequestForVideoWithSectionId(
        const QString& sectionId, const QString& videoURL, const QString& assetId, const QVariantMap& keyValues);
    static VZTAdRequest videoAdRequest() { return {.adRequestType = Type::Video}; }

    /// A copy with "ltlg" added, when the reader's position may be used.
    static QVariantMap updateAdKeyValuesWith(QVariantMap keyValues);
    static bool isLocationInfoAccessible();

    Type adRequestType = Type::Banner;
    QString sectionName = {};
    QString assetId = {};
    Seconds timeout = 5s;
    /// The video that a pre-roll precedes. It is not sent.
    QString videoURL = {};
    QVariantMap keyValues = {};
};

} // namespace vzt
