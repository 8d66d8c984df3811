#pragma once

#include <QRectF>
#include <QString>

namespace vzt::ui {

enum class StatusBarStyle { Default = 0, LightContent = 1 };
enum class StatusBarAnimation { None = 0, Fade = 1, Slide = 2 };

inline constexpr qreal kStatusBarHeight = 20;

inline const QString kStatusBarWillChangeFrameNotification = "StatusBarWillChangeFrame";
/// Scroll views return to their top on this.
inline const QString kStatusBarTappedNotification = "StatusBarTapped";

/// The strip with the time, drawn without a background over the top of the application's window.
namespace statusBar {

bool isHidden();
void setHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);
/// Empty while hidden.
QRectF frame();
StatusBarStyle style();
void setStyle(StatusBarStyle style);

} // namespace statusBar
} // namespace vzt::ui
