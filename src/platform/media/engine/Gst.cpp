#include "platform/media/engine/Gst.h"

#include <mutex>

namespace vzt::media::gst {

void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_segtrap_set_enabled(false);
        gst_init(nullptr, nullptr);
    });
}

} // namespace vzt::media::gst
