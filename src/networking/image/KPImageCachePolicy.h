#pragma once

#include "platform/foundation/Clock.h"

namespace vzt {

/// Where an image is kept, as bits.
enum KPImageCacheAvailability { KPImageCacheAvailabilityMemory = 1, KPImageCacheAvailabilityDisk = 2 };

struct KPImageCachePolicy {
    static constexpr Seconds defaultExpiration = 7 * 24h;
    static constexpr int defaultAvailability = KPImageCacheAvailabilityDisk;
    static KPImageCachePolicy defaultImageCachePolicy() { return {}; }

    /// From the moment of storing.
    Seconds expiration = defaultExpiration;
    /// `KPImageCacheAvailability` bits.
    int availability = defaultAvailability;
};

} // namespace vzt
