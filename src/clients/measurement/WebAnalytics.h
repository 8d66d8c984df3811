#pragma once

#include <QVariantMap>

/// The web-analytics service at "analytics/url". Safe on any thread.
namespace vzt::web_analytics {

/// Keeps the visitor's identifier in the defaults of this group, so that companion applications count as one visitor.
void setAppGroup(const QString& name);

/// A page view. A null name is left out.
void trackState(const QString& name, const QVariantMap& contextData);
void trackAction(const QString& name, const QVariantMap& contextData);

} // namespace vzt::web_analytics
