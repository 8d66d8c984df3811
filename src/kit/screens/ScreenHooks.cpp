#include "kit/screens/RadioControl.h"
#include "kit/screens/Router.h"
#include "kit/widgets/Installed.h"

namespace vzt {

void Router::install(std::shared_ptr<Router> router)
{
    Installed<Router>::set(std::move(router));
}

Router& router()
{
    return Installed<Router>::get();
}

void RadioControl::install(std::shared_ptr<RadioControl> radio)
{
    Installed<RadioControl>::set(std::move(radio));
}

RadioControl& radioControl()
{
    return Installed<RadioControl>::get();
}

} // namespace vzt
