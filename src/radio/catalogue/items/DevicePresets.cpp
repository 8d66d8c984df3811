/*
 * Archives two small records, a station and a playlist, as three optional texts each. Decoding
 * looks for the very keys that encoding wrote, so the two lists of a class must change together.
 */
#include "radio/catalogue/items/DevicePresets.h"

namespace vzt::radio {

DevicePresetStation::DevicePresetStation(OptionalText sid, OptionalText name, OptionalText lmtime)
    : sid(std::move(sid))
    , name(std::move(name))
    , lmtime(std::move(lmtime))
{
}

void DevicePresetStation::encodeWithCoder(Coder& coder) const
{
    encodeTexts(coder, {{"sid", sid}, {"name", name}, {"lmtime", lmtime}});
}

void DevicePresetStation::decodeWithCoder(const Coder& coder)
{
    // Replaces all three fields, whatever the constructor was given.
    decodeTexts(coder, {{"sid", sid}, {"name", name}, {"lmtime", lmtime}});
}

// With every argument optional, an empty object can be made first and filled by decodeWithCoder
// afterwards.
DevicePresetPlaylist::DevicePresetPlaylist(OptionalText uri, OptionalText name, OptionalText lmtime)
    : uri(std::move(uri))
    , name(std::move(name))
    , lmtime(std::move(lmtime))
{
}

void DevicePresetPlaylist::encodeWithCoder(Coder& coder) const
{
    encodeTexts(coder, {{"uri", uri}, {"name", name}, {"lmtime", lmtime}});
}

void DevicePresetPlaylist::decodeWithCoder(const Coder& coder)
{
    decodeTexts(coder, {{"uri", uri}, {"name", name}, {"lmtime", lmtime}});
}

} // namespace vzt::radio
