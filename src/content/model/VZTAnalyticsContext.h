#pragma once

#include <QVariantMap>

#include <optional>

/// What can be handed to the analytics manager. Without a dictionary nothing is reported; an empty one is.
namespace vzt {

class VZTGeneralAnalyticsContext {
public:
    virtual ~VZTGeneralAnalyticsContext() = default;
    /// The values of a page view.
    virtual std::optional<QVariantMap> analytics() const = 0;
};

class VZTVideoAnalyticsContext {
public:
    virtual ~VZTVideoAnalyticsContext() = default;
    virtual std::optional<QVariantMap> videoStartAnalytics() const = 0;
};

class VZTAdStartAnalyticsContext {
public:
    virtual ~VZTAdStartAnalyticsContext() = default;
    virtual std::optional<QVariantMap> adStartAnalytics() const = 0;
};

} // namespace vzt
