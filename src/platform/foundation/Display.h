#pragma once

#include <QSizeF>

/// The measures of the phone's screen, for code that has no views. The screen keeps them current. Safe on any thread.
namespace vzt::display {

/// In points, upright.
QSizeF size();
/// Pixels to a point.
qreal scale();

void setSize(const QSizeF& size);
void setScale(qreal scale);

} // namespace vzt::display
