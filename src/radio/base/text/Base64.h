#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The service's alphabet is the standard one with a padding symbol of its own.
namespace vzt::radio::Base64 {

inline constexpr char kDrovellPadding = '.';

QString encode(const QByteArray& bytes, bool usingDrovellAlphabet = false);
/// Reads either alphabet: every foreign character counts as padding in its place.
QByteArray decode(const QString& text, bool usingDrovellAlphabet = false);
/// Nothing when the decoded bytes are not UTF-8.
std::optional<QString> decodeToString(const QString& text, bool usingDrovellAlphabet = false);

} // namespace vzt::radio::Base64
