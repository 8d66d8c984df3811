#include "radio/service/StreamingService.h"

namespace vzt::radio {

StreamingService& StreamingService::streamingService()
{
    return sharedInstanceOf<StreamingService>();
}

} // namespace vzt::radio
