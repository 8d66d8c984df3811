/*
 * Builds the ad requests for pages and videos. The three factories here pass their key-values
 * through updateAdKeyValuesWith, which adds the position if location use is authorized. Fields
 * they do not name keep the defaults of the struct, such as the banner type and the timeout of 5
 * seconds.
 */
#include "services/ads/VZTAdRequest.h"

#include "platform/system/desktop/Desktop.h"

namespace vzt {

namespace {

// Seven significant digits, about what a float holds, without trailing zeros: 40.712841 becomes
// "40.71284" and -74.006 stays "-74.006".
QString singlePrecisionText(double degrees)
{
    constexpr int kDigits = 7;
    return QString::number(float(degrees), 'g', kDigits);
}

} // namespace

VZTAdRequest VZTAdRequest::bannerAdRequestForIndexPageWithSectionId(
    const QString& sectionId, const QVariantMap& keyValues)
{
    return {.sectionName = sectionId, .keyValues = updateAdKeyValuesWith(keyValues)};
}

VZTAdRequest VZTAdRequest::bannerAdRequestForStoryOrSlideshowPageWithSectionId(
    const QString& sectionId, const QString& assetId, const QVariantMap& keyValues)
{
    VZTAdRequest request = bannerAdRequestForIndexPageWithSectionId(sectionId, keyValues);
    request.assetId = assetId;
    return request;
}

VZTAdRequest VZTAdRequest::videoAdRequestForVideoWithSectionId(
    const QString& sectionId, const QString& videoURL, const QString& assetId, const QVariantMap& keyValues)
{
    return {.adRequestType = Type::Video,
        .sectionName = sectionId,
        .assetId = assetId,
        .videoURL = videoURL,
        .keyValues = updateAdKeyValuesWith(keyValues)};
}

QVariantMap VZTAdRequest::updateAdKeyValuesWith(QVariantMap keyValues)
{
    if (!isLocationInfoAccessible())
        return keyValues;

    sys::LocationManager manager;
    manager.startUpdatingLocation();
    const sys::Location location = manager.location().value_or(sys::Location());
    // Latitude comes first. An "ltlg" given by the caller is replaced, but only in this copy of
    // the map.
    keyValues["ltlg"] = QString(singlePrecisionText(location.latitude) + ',' + singlePrecisionText(location.longitude));
    return keyValues;
}

bool VZTAdRequest::isLocationInfoAccessible()
{
    return sys::LocationManager().isAuthorized();
}

} // namespace vzt
