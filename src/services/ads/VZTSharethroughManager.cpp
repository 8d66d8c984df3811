/*
 * Sets how long the native ad client caches its ads and counts page views for each placement key.
 */
#include "services/ads/VZTSharethroughManager.h"

#include "clients/ads/native/NativeAdClient.h"

namespace vzt {

namespace {

constexpr Seconds kAdCacheTime = 1200s;

} // namespace

VZTSharethroughManager& VZTSharethroughManager::sharedInstance()
{
    return sharedInstanceOf<VZTSharethroughManager>();
}

void VZTSharethroughManager::setUp()
{
    ads::NativeAdClient::sharedInstance().setAdCacheTime(kAdCacheTime);
}

int VZTSharethroughManager::nextIndexForKey(const QString& placementKey)
{
    if (placementKey.isNull())
        return 0;
    // A key not seen before counts as -1, so its first index is 0 and its second 1.
    const int index = m_placementKeyIndexDictionary.value(placementKey, -1) + 1;
    m_placementKeyIndexDictionary.insert(placementKey, index);
    return index;
}

} // namespace vzt
