/*
 * Initialises the media framework, either on the calling thread or on the global queue.
 */
#include "platform/media/Framework.h"

#include "platform/foundation/Queue.h"
#include "platform/media/engine/Gst.h"

namespace vzt::media {

void loadFramework()
{
    gst::initialise();
}

void loadFrameworkInBackground()
{
    globalQueue().post(loadFramework);
}

} // namespace vzt::media
