#include "radio/base/text/Format.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"

#include <QStringList>

#include <cmath>
#include <cstring>

namespace vzt::radio {
namespace {

QString describe(const QVariant& value)
{
    if (!value.isValid())
        return "(null)";

    QStringList parts;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap entries = value.toMap();
        for (const auto& [key, entry] : entries.asKeyValueRange())
            parts.append(key + " = " + describe(entry));
        return '{' + parts.join("; ") + '}';
    }
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant& element : value.toList())
            parts.append(describe(element));
        return '(' + parts.join(", ") + ')';
    }
    return value.toString();
}

/// `options` are the flags, width and precision of one conversion.
QString convertInteger(const QByteArray& options, char conversion, qint64 number)
{
    if (conversion == 'c')
        return QChar(char16_t(number));
    if (std::strchr("feg", conversion))
        return QString::asprintf(('%' + options + conversion).constData(), double(number));
    const char kind = std::strchr("xXu", conversion) ? conversion : 'd';
    return QString::asprintf(('%' + options + "ll" + kind).constData(), number);
}

QString convert(const QByteArray& options, char conversion, const FormatArgument::Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* number = std::get_if<qint64>(&value))
        return convertInteger(options, conversion, *number);
    if (const auto* real = std::get_if<double>(&value)) {
        if (std::strchr("feg", conversion))
            return QString::asprintf(('%' + options + conversion).constData(), *real);
        return conversion == '@' ? QString::number(*real, 'g', 15) : QString::number(std::trunc(*real), 'f', 0);
    }
    const auto address = qint64(reinterpret_cast<quintptr>(std::get<const void*>(value)));
    return conversion == 'x' ? convertInteger(options, 'x', address) : "0x" + QString::number(address, 16);
}

} // namespace

FormatArgument::FormatArgument(const QString& text)
    : m_value(text)
{
}

FormatArgument::FormatArgument(QLatin1String text)
    : m_value(QString(text))
{
}

FormatArgument::FormatArgument(const char* text)
    : m_value(QString::fromUtf8(text))
{
}

FormatArgument::FormatArgument(const QByteArray& text)
    : m_value(QString::fromUtf8(text))
{
}

FormatArgument::FormatArgument(const QStringList& texts)
    : m_value(describe(texts))
{
}

FormatArgument::FormatArgument(const QVariant& value)
    : m_value(describe(value))
{
}

FormatArgument::FormatArgument(const Url& url)
    : m_value(url.toString())
{
}

FormatArgument::FormatArgument(const Error& error)
    : m_value(stringWithFormat("%@ %d: %@", {error.domain, error.code, error.localizedDescription}))
{
}

FormatArgument::FormatArgument(const void* address)
    : m_value(address)
{
}

QString stringWithFormat(const char* pattern, std::initializer_list<FormatArgument> arguments)
{
    QString result;
    const FormatArgument* argument = arguments.begin();
    while (const char* percent = std::strchr(pattern, '%')) {
        const QByteArray options(percent + 1, std::strspn(percent + 1, "0123456789.+- #"));
        const char* conversion = percent + 1 + options.size();
        conversion += std::strspn(conversion, "lhzq");
        if (!*conversion)
            break;

        result += QString::fromUtf8(pattern, percent - pattern);
        if (*conversion == '%')
            result += '%';
        else if (argument != arguments.end())
            result += convert(options, *conversion, (argument++)->value());
        pattern = conversion + 1;
    }
    return result + QString::fromUtf8(pattern);
}

} // namespace vzt::radio
