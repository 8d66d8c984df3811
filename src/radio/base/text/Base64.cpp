#include "radio/base/text/Base64.h"

#include "radio/base/text/Strings.h"

namespace vzt::radio::Base64 {
namespace {

constexpr int kPadding = 64;

int symbolAt(const QString& text, qsizetype index)
{
    constexpr QLatin1String kSymbols("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    const qsizetype value = index < text.size() ? kSymbols.indexOf(text[index]) : -1;
    return value < 0 ? kPadding : int(value);
}

} // namespace

QString encode(const QByteArray& bytes, bool usingDrovellAlphabet)
{
    QByteArray symbols = bytes.toBase64();
    return QString::fromLatin1(usingDrovellAlphabet ? symbols.replace('=', kDrovellPadding) : symbols);
}

QByteArray decode(const QString& text, bool)
{
    QByteArray bytes;
    for (qsizetype group = 0; group < text.size(); group += 4) {
        const int first = symbolAt(text, group);
        const int second = symbolAt(text, group + 1);
        const int third = symbolAt(text, group + 2);
        const int fourth = symbolAt(text, group + 3);
        bytes += char(first * 4 + second / 16);
        if (third != kPadding)
            bytes += char(second * 16 + third / 4);
        if (fourth != kPadding)
            bytes += char(third * 64 + fourth);
    }
    return bytes;
}

std::optional<QString> decodeToString(const QString& text, bool usingDrovellAlphabet)
{
    return stringFromUTF8(decode(text, usingDrovellAlphabet));
}

} // namespace vzt::radio::Base64
