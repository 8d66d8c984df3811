/*
 * Hands feed text to the platform's decoders; the title variant answers null text itself, with an
 * empty string.
 */
#include "content/text/HTMLEntities.h"

#include "platform/foundation/CharacterReferences.h"

namespace vzt {

QString POPMutableStringByDecodingHTMLEntities(const QString& text)
{
    return decodeCharacterReferences(text);
}

QString FENRIKHTMLEntityCleaner::convertAlphaEntitiesInString(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : decodeNamedCharacterReferences(text);
}

} // namespace vzt
