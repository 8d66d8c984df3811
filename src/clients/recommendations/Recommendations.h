#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"

#include <functional>
#include <optional>
#include <vector>

namespace vzt {

/// A sponsored story.
struct Recommendation {
    /// The headline.
    QString content;
    /// Who published it.
    QString source;
    /// Opened through `recommendations::registerClick`.
    Url url;
    Url clickUrl;
};

struct RecommendationResponse {
    std::vector<Recommendation> recommendations;
    std::optional<Error> error;
};

/// The content-recommendation service at "recommendations/url". It needs no start. Main thread only.
namespace recommendations {

/// What goes with the article at `link` in the place `widgetId`. Always completes, later; with an error when the
/// service is off.
void fetch(const QString& link, const QString& widgetId, std::function<void(const RecommendationResponse&)> completion);

/// Reports the click, and answers the web address to open.
Url registerClick(const Recommendation& recommendation);

} // namespace recommendations
} // namespace vzt
