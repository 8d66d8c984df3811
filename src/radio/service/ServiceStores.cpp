#include "radio/service/ServiceStores.h"

namespace vzt::radio {

namespace {

std::shared_ptr<ServiceStores>& installed()
{
    static auto* const stores = new std::shared_ptr<ServiceStores>;
    return *stores;
}

} // namespace

void ServiceStores::install(std::shared_ptr<ServiceStores> stores)
{
    installed() = std::move(stores);
}

ServiceStores& serviceStores()
{
    static ServiceStores none;
    return installed() ? *installed() : none;
}

} // namespace vzt::radio
