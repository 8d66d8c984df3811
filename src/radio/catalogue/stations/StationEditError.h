#pragma once

#include "radio/catalogue/core/Fields.h"

namespace vzt::radio {

/// Why the service refused part of a change to a station.
struct StationEditError {
    enum class Level { Error = 0, Informational = 1, Other = 2 };
    /// Which upgrade would allow the change.
    enum class Nag { MaxFavorites = 0, DJsOff = 1, DiscoveryOff = 4, SportsOn = 5, None = 6 };

    static StationEditError errorFromDict(const Attributes& dict);
    bool wantsPlusUpgrade() const { return nag == Nag::MaxFavorites || nag == Nag::DJsOff; }
    bool wantsPremiumUpgrade() const { return nag == Nag::DiscoveryOff; }

    Level level = Level::Other;
    Nag nag = Nag::None;
    OptionalText levelString, nagString, path, node, text;
};

} // namespace vzt::radio
