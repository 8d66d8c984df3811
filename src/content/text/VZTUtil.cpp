/*
 * Answers questions about the screen's density and shape, and cuts image names out of addresses.
 */
#include "content/text/VZTUtil.h"

#include "platform/foundation/Display.h"

#include <QRegularExpression>

namespace vzt {

bool VZTUtil::isRetina()
{
    return display::scale() >= 2;
}

bool VZTUtil::isTallScreen()
{
    constexpr double kTallRatio = 1.775;
    const QSizeF size = display::size();
    return size.height() / size.width() >= kTallRatio;
}

QString VZTUtil::imageNameFromURL(const QString& url)
{
    const QRegularExpression fileName(
        R"(([^\/]*)((\.jpg)|(\.gif)|(\.png)))", QRegularExpression::CaseInsensitiveOption);
    // The first group is the run without slashes before the extension: ".../photo.JPG?w=600" gives
    // "photo".
    return fileName.match(url).captured(1);
}

} // namespace vzt
