#include "kit/theme/Artwork.h"

namespace vzt::artwork {

ui::Image render(const QString&)
{
    return {};
}

} // namespace vzt::artwork
