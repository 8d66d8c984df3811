#pragma once

#include <QString>

/// Character references in feed text. Each is replaced once: "&amp;lt;" becomes "&lt;". Safe on any thread.
namespace vzt {

/// Replaces named references, and numeric ones from 1 to 0xFFFE, of at most ten characters.
QString POPMutableStringByDecodingHTMLEntities(const QString& text);

class FENRIKHTMLEntityCleaner {
public:
    /// Replaces named references only, as titles need. Never null.
    static QString convertAlphaEntitiesInString(const QString& text);
};

} // namespace vzt
