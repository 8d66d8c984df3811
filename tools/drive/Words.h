#pragma once

#include <QStringList>

#include <optional>

namespace vzt::drive {

/// Splits a line as a shell would: at blanks, with quotes, backslashes and # comments. Nothing for an open quote.
std::optional<QStringList> splitWords(const QString& line);

} // namespace vzt::drive
