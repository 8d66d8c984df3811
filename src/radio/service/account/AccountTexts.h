#pragma once

#include "platform/foundation/Configuration.h"
#include "radio/base/settings/Settings.h"

namespace vzt::radio {

/// The localised text, with the product's names filled in.
inline QString productText(const char* key)
{
    return Settings::sharedSettings().replaceCommonStrings(bundle::localizedString(key));
}

inline QString serverErrorText()
{
    return productText("$$SIMPLE_APP_NAME$$ experienced an error communicating with the server.  Please try again.");
}

} // namespace vzt::radio
