#pragma once

#include <QString>

/// The character references of HTML. Each is replaced once: "&amp;lt;" becomes "&lt;". Safe on any thread.
namespace vzt {

/// Replaces named references, and numeric ones from 1 to 0xFFFE, of at most ten characters.
QString decodeCharacterReferences(const QString& text);
QString decodeNamedCharacterReferences(const QString& text);

} // namespace vzt
