#pragma once

#include "radio/catalogue/core/Fields.h"

#include <QMap>

namespace vzt::radio {

/// An ad server's address whose parameters are path segments: "/ad/sz=300x250/ord=1".
struct AdUrl {
    /// Text without a parameter gives an empty value.
    static AdUrl adUrlFromUrlString(const QString& text);
    void setParameter(const QString& value, const QString& key) { paramMap.insert(key, value); }
    QString urlString() const;

    OptionalText baseUrl;
    QMap<QString, QString> paramMap;
};

namespace RQAdManager {

/// What the beacons call the reason for an ad. Nothing for an unknown code.
OptionalText nameForReason(int reason);

} // namespace RQAdManager
} // namespace vzt::radio
