/*
 * Holds the one playback object the stores talk to, and answers with a do-nothing default while
 * none is installed.
 */
#include "radio/store/StorePlayback.h"

namespace vzt::radio {
namespace {

std::shared_ptr<StorePlayback>& installed()
{
    // Never deleted, so it stays usable during static destruction.
    static auto* const playback = new std::shared_ptr<StorePlayback>;
    return *playback;
}

} // namespace

void StorePlayback::install(std::shared_ptr<StorePlayback> playback)
{
    installed() = std::move(playback);
}

StorePlayback& storePlayback()
{
    static StorePlayback idle;
    return installed() ? *installed() : idle;
}

} // namespace vzt::radio
