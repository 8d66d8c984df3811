#pragma once

#include "tools/newsroom/news/Edition.h"

#include <QJsonArray>

namespace vzt::newsroom::news {

/// Items as the feeds carry them.
QJsonObject itemObject(const Edition& edition, const Record& item);
QJsonArray itemObjects(const Edition& edition, const Records& items);
/// One item for each of a gallery's photographs.
QJsonArray photoObjects(const Edition& edition, const Record& gallery);

/// What a page view reports.
QJsonObject pageAnalytics(const QString& contentType, const QString& section, const QString& name);

} // namespace vzt::newsroom::news
