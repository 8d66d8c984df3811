/*
 * Turns an entry into a playable: a station looked up by id, or an artist made from the id alone
 * and marked playable on radio.
 */
#include "radio/catalogue/social/FriendListens.h"

#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {

std::shared_ptr<RQPlayable> FriendListensItem::getNormalizedItem() const
{
    if (type == Type::TopStation)
        return RQStation::stationFromId(itemId);
    auto artist = make<RQArtist>(itemId, std::nullopt);
    artist->basicRadio = "1";
    return artist;
}

} // namespace vzt::radio
