/*
 * Looks up the radio's own configuration entries by prefixing their names with the section.
 */
#include "radio/base/settings/RadioConfiguration.h"

#include "platform/foundation/Configuration.h"

namespace vzt::radio {

QString configuredValue(const char* name)
{
    return configuration::value(QString("radio/") + name);
}

} // namespace vzt::radio
