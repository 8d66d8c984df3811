/*
 * Keeps the one shared tray in `Installed<LiveTray>`: `install` fills that slot and `liveTray`
 * reads it.
 */
#include "kit/widgets/LiveTray.h"

#include "kit/widgets/Installed.h"

namespace vzt {

void LiveTray::install(std::shared_ptr<LiveTray> tray)
{
    Installed<LiveTray>::set(std::move(tray));
}

LiveTray& liveTray()
{
    return Installed<LiveTray>::get();
}

} // namespace vzt
