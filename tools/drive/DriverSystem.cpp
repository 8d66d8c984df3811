#include "tools/drive/Driver.h"

namespace vzt::drive {

/// `open`, `push`, `watch`, `activity` and `event`, with arguments that fit their forms.
Outcome Driver::runSystemCommand(const QString& name, const QStringList& arguments)
{
    return {"nothing takes deliveries from the system"};
}

} // namespace vzt::drive
