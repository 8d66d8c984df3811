#pragma once

#include <QRectF>
#include <QString>

namespace vzt::ui {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    /// Turned anticlockwise: a view rotated by +90 degrees is upright.
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

inline bool isLandscape(DeviceOrientation orientation)
{
    return orientation == DeviceOrientation::LandscapeLeft || orientation == DeviceOrientation::LandscapeRight;
}

inline bool isPortrait(DeviceOrientation orientation)
{
    return orientation == DeviceOrientation::Portrait || orientation == DeviceOrientation::PortraitUpsideDown;
}

inline const QString kDeviceOrientationDidChangeNotification = "DeviceOrientationDidChange";

/// The phone's screen. Its coordinates stay upright for the phone however that is turned. Size and scale may be read
/// on any thread.
namespace screen {

QSizeF size();
QRectF bounds();
qreal width();
qreal height();
/// Pixels to a point, for pictures that are made ahead of showing.
qreal scale();
/// Before the first window is made. 375 x 667 otherwise.
void setSize(const QSizeF& size);

DeviceOrientation orientation();
/// Turns the phone on the desk, and posts the notification.
void setOrientation(DeviceOrientation orientation);

} // namespace screen
} // namespace vzt::ui
