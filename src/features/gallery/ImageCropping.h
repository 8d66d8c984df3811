#pragma once

#include "platform/ui/images/Image.h"

namespace vzt {

/// Safe on any thread. A null image gives a null image.
namespace imageCropping {

/// A miniature, 40 points wide, of a part of the image whose height is `ratio` times its width.
ui::Image croppingImage(const ui::Image& image, float ratio);
/// Covers the size with the middle of the image.
ui::Image imageByScalingAndCroppingImage(const ui::Image& image, const QSizeF& size);
/// The rectangle is in pixels, and is clipped to the image.
ui::Image cropImage(const ui::Image& image, const QRectF& rect);

} // namespace imageCropping

} // namespace vzt
