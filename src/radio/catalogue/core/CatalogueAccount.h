#pragma once

#include "radio/catalogue/core/Fields.h"

#include <functional>

/// What the catalogue needs to know of the signed-in account, whose record lives with the service client.
namespace vzt::radio::CatalogueAccount {

struct Source {
    std::function<OptionalText()> accountID;
    std::function<OptionalText()> userToken;
};

/// Called by the account record when it is made. Until then nobody is signed in.
void setSource(Source source);

OptionalText accountID();
OptionalText userToken();
int effectiveTier();

} // namespace vzt::radio::CatalogueAccount
