#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace vzt {
struct Error;
class Url;
} // namespace vzt

namespace vzt::radio {

/// One value for `stringWithFormat`. It knows its own type, so a conversion that does not fit it is never unsafe.
class FormatArgument {
public:
    using Value = std::variant<QString, qint64, double, const void*>;

    FormatArgument(const QString& text);
    FormatArgument(QLatin1String text);
    FormatArgument(const char* text);
    FormatArgument(const QByteArray& text);
    FormatArgument(const QStringList& texts);
    FormatArgument(const QVariant& value);
    FormatArgument(const Url& url);
    FormatArgument(const Error& error);
    FormatArgument(const void* address);

    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> FormatArgument(T number)
        : m_value(std::conditional_t<std::is_floating_point_v<T>, double, qint64>(number))
    {
    }
    template <class T>
    FormatArgument(const std::shared_ptr<T>& object)
        : FormatArgument(static_cast<const void*>(object.get()))
    {
    }
    template <class T>
    FormatArgument(const std::optional<T>& value)
        : FormatArgument(value ? FormatArgument(*value) : FormatArgument("(null)"))
    {
    }

    const Value& value() const { return m_value; }

private:
    Value m_value;
};

/// Fills a pattern as printf does, with "%@" for any value in its natural form. An absent value is "(null)", and an
/// object is its address: `stringWithFormat("%@ took %0.2f s (0x%08x)", {name, seconds, this})`.
QString stringWithFormat(const char* pattern, std::initializer_list<FormatArgument> arguments = {});

} // namespace vzt::radio
