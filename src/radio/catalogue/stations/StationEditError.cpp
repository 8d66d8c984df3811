/*
 * Turns the service's attributes into a StationEditError, using lookup tables that are built once,
 * on the first call.
 */
#include "radio/catalogue/stations/StationEditError.h"

namespace vzt::radio {

StationEditError StationEditError::errorFromDict(const Attributes& dict)
{
    static const QHash<QString, Level> levels = {{"Error", Level::Error}, {"Informational", Level::Informational}};
    static const QHash<QString, Nag> nags
        = {{"upgradeForMaxFavorites", Nag::MaxFavorites}, {"upgradeForDJsOff", Nag::DJsOff},
            {"upgradeForDiscoveryOff", Nag::DiscoveryOff}, {"upgradeForSportsOn", Nag::SportsOn}};

    // An unknown level becomes Other and an unknown nag None, while levelString and nagString keep
    // the text that was sent.
    return {.level = levels.value(dict.value("level"), Level::Other),
        .nag = nags.value(dict.value("nag"), Nag::None),
        .levelString = dict.find("level"),
        .nagString = dict.find("nag"),
        .path = dict.find("path"),
        .node = dict.find("node")};
}

} // namespace vzt::radio
