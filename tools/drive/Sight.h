#pragma once

#include <QPointF>
#include <QStringList>

#include <optional>

/// What a reader sees on the screen at this moment.
namespace vzt::drive::sight {

QStringList texts();
/// Runs of white space count as one blank.
bool shows(const QString& text);
/// Where to touch the best match for `text` among those that take touches now.
std::optional<QPointF> touchPointFor(const QString& text);
/// Every view of every window, with its class, frame and text; then what a screen reader reads, with each element's
/// role and name as the desktop has them.
QString tree();

} // namespace vzt::drive::sight
