#include "radio/responses/framework/XmlUtils.h"

namespace vzt::radio::XmlUtils {
namespace {

/// The ampersand is escaped first and restored last, so that nothing is done twice.
constexpr std::pair<const char*, const char*> kEntities[]
    = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}};

} // namespace

QString CanonicalizeString(QString text)
{
    for (const auto& [character, entity] : kEntities)
        text.replace(character, entity);
    return text;
}

QString CanonicalizeString(const OptionalText& text)
{
    return CanonicalizeString(orEmpty(text));
}

QString UncanonicalizeString(QString text)
{
    for (auto entry = std::rbegin(kEntities); entry != std::rend(kEntities); ++entry)
        text.replace(entry->second, entry->first);
    return text;
}

QString xmlStringWithKey(const QString& key, const QString& value)
{
    return '<' + key + '>' + value + "</" + key + '>';
}

} // namespace vzt::radio::XmlUtils
