#include "tools/drive/Words.h"

namespace vzt::drive {

std::optional<QStringList> splitWords(const QString& line)
{
    QStringList words;
    bool isInWord = false;
    QChar quote;
    for (qsizetype index = 0; index < line.size(); ++index) {
        const QChar character = line[index];
        if (quote.isNull() && character.isSpace()) {
            isInWord = false;
            continue;
        }
        if (!isInWord && character == '#')
            break;
        if (!std::exchange(isInWord, true))
            words << QString();

        const QChar next = index + 1 < line.size() ? line[index + 1] : QChar();
        const bool escapesNext
            = quote.isNull() ? !next.isNull() : quote == '"' && QStringView(u"\"\\$`").contains(next);
        if (character == '\\' && escapesNext)
            words.last() += line[++index];
        else if (quote.isNull() && (character == '"' || character == '\''))
            quote = character;
        else if (!quote.isNull() && character == quote)
            quote = QChar();
        else
            words.last() += character;
    }
    return quote.isNull() ? std::optional(words) : std::nullopt;
}

} // namespace vzt::drive
