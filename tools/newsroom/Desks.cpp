#include "tools/newsroom/Desks.h"

#include "platform/foundation/Configuration.h"
#include "tools/newsroom/Newsroom.h"

namespace vzt::newsroom {

void openDesks(Newsroom& newsroom)
{
    newsroom.configure(configuration::kServerUrl, newsroom.address());
}

} // namespace vzt::newsroom
