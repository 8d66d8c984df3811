#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <variant>

namespace vzt::sys {

/// Something that the phone's system hands to the application: from the command line, another process or the driver.
struct Delivery {
    enum class Kind { Activate, Url, Push, Watch, Activity, Event };

    /// The action of a plain tap on a push.
    static inline const QString kOpenAction = QStringLiteral("OPEN");
    /// The most bytes taken from outside for one delivery: a push file, a request, or a message on the socket. Past
    /// it the delivery is refused and the rest is never read.
    static constexpr qint64 kLargestSize = 4 << 20;

    Kind kind = Kind::Activate;
    /// The URL, the event's name, or the reader's choice on a push.
    QString text;
    QVariantMap payload;

    /// A delivery, or a one-line complaint.
    using Parsed = std::variant<Delivery, QString>;

    static Parsed url(const QString& text);
    static Parsed push(const QString& file, const QString& action = {});
    static Parsed watch(const QString& json);
    static Parsed activity(const QString& json);
    static Parsed event(const QString& name);

    /// One line of JSON, for the socket.
    QByteArray toMessage() const;
    static Parsed fromMessage(const QByteArray& message);
    /// The complaint about something from outside that is larger than `limit` bytes.
    static QString tooLarge(const QString& what, qint64 limit = kLargestSize);
};

} // namespace vzt::sys
