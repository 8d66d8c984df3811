/*
 * Answers who is signed in by calling the functions kept in one process-wide source, and takes the
 * tier straight from the settings.
 */
#include "radio/catalogue/core/CatalogueAccount.h"

#include "radio/base/settings/Settings.h"

namespace vzt::radio::CatalogueAccount {
namespace {

Source& currentSource()
{
    // Made on first use and never deleted, so it can still be read while other statics are
    // destroyed at exit.
    static auto* const source = new Source;
    return *source;
}

} // namespace

void setSource(Source source)
{
    currentSource() = std::move(source);
}

OptionalText accountID()
{
    return currentSource().accountID ? currentSource().accountID() : std::nullopt;
}

OptionalText userToken()
{
    return currentSource().userToken ? currentSource().userToken() : std::nullopt;
}

int effectiveTier()
{
    return Settings::sharedSettings().accountLevel();
}

} // namespace vzt::radio::CatalogueAccount
