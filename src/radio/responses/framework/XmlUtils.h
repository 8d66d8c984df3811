#pragma once

#include "radio/catalogue/core/Fields.h"

#include <QString>

/// For writing the bodies of requests.
namespace vzt::radio::XmlUtils {

/// Escapes the five characters that mean something in XML.
QString CanonicalizeString(QString text);
/// An absent text is written as an empty one.
QString CanonicalizeString(const OptionalText& text);
QString UncanonicalizeString(QString text);
/// "<key>value</key>". The value is not escaped.
QString xmlStringWithKey(const QString& key, const QString& value);

} // namespace vzt::radio::XmlUtils
