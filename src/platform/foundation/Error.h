#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace vzt {

/// An expected failure. Where there may be none, it travels as `std::optional<Error>`.
struct Error {
    QString domain;
    int code = 0;
    QString localizedDescription;
    QVariantMap userInfo;

    bool is(const QString& otherDomain, int otherCode) const { return code == otherCode && domain == otherDomain; }
};

} // namespace vzt
