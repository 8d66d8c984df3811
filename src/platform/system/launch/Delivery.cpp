/*
 * Turns text from outside into `Delivery` values, and those into one-line messages and back. Each
 * factory answers either a delivery or a complaint to show, so callers must check which of the two
 * they hold. `fromMessage` sends URLs and events through the same factories as the command line,
 * and applies the size limit to the other kinds itself.
 */
#include "platform/system/launch/Delivery.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Url.h"
#include "platform/system/launch/Events.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::sys {
namespace {

Delivery::Parsed withPayload(Delivery delivery, const QByteArray& json, const QString& what)
{
    // Checked before parsing, so an oversized text costs no parser work.
    if (json.size() > Delivery::kLargestSize)
        return Delivery::tooLarge(what);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Malformed JSON parses to a null document, so it gets the same complaint as valid JSON of
    // another shape, such as `[1]`.
    if (!document.isObject())
        return what + " is not a JSON object";
    delivery.payload = document.object().toVariantMap();
    return delivery;
}

QString nameOf(Delivery::Kind kind)
{
    switch (kind) {
    case Delivery::Kind::Push: return QStringLiteral("the push");
    case Delivery::Kind::Watch: return QStringLiteral("the watch request");
    case Delivery::Kind::Activity: return QStringLiteral("the activity");
    default: return QStringLiteral("the delivery");
    }
}

} // namespace

Delivery::Parsed Delivery::url(const QString& text)
{
    if (text.size() > kLargestSize)
        return tooLarge("the URL");
    // Escaped first, so that characters such as spaces do not spoil the parsing. The delivery
    // carries the parsed form, not the text as typed.
    const Url url(percentEscape(text));
    // `news/today` parses but has no scheme, and is refused here.
    if (url.scheme().isEmpty())
        return '"' + text + "\" is not a URL";
    return Delivery{Kind::Url, url.toString()};
}

Delivery::Parsed Delivery::push(const QString& file, const QString& action)
{
    // Read no further than one byte past the limit: the file may be huge, or a device that never ends.
    QFile input(file);
    if (file.isEmpty() || !input.open(QIODevice::ReadOnly))
        return "cannot read " + file;
    // The limit is 4194304 bytes, so at most 4194305 are read. The extra byte lets `withPayload`
    // tell a file that is too large from one that just fits.
    const QByteArray json = input.read(kLargestSize + 1);
    // A failed read still returns a byte array, perhaps a short one, so the error has to be asked
    // for separately.
    if (input.error() != QFile::NoError)
        return "cannot read " + file;
    return withPayload({Kind::Push, action}, json, file);
}

Delivery::Parsed Delivery::watch(const QString& json)
{
    return withPayload({Kind::Watch}, json.toUtf8(), nameOf(Kind::Watch));
}

Delivery::Parsed Delivery::activity(const QString& json)
{
    return withPayload({Kind::Activity}, json.toUtf8(), nameOf(Kind::Activity));
}

Delivery::Parsed Delivery::event(const QString& name)
{
    if (!eventNames().contains(name))
        return "unknown event \"" + name + "\"; there are " + eventNames().join(", ");
    return Delivery{Kind::Event, name};
}

QString Delivery::tooLarge(const QString& what, qint64 limit)
{
    // The shift gives whole megabytes, rounded down: 4194304 becomes 4.
    return QString("%1 is larger than %2 MB").arg(what).arg(limit >> 20);
}

QByteArray Delivery::toMessage() const
{
    const QJsonObject message{{"kind", int(kind)}, {"text", text}, {"payload", QJsonObject::fromVariantMap(payload)}};
    // Compact JSON escapes line breaks inside texts, so the newline added here is the only one and
    // marks the message's end.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

Delivery::Parsed Delivery::fromMessage(const QByteArray& message)
{
    const QJsonObject fields = QJsonDocument::fromJson(message).object();
    // A missing or non-numeric kind becomes -1 and is refused. The range check comes before the
    // cast and relies on `Event` being the last kind, so a kind added after it would be refused
    // too.
    const int number = fields["kind"].toInt(-1);
    const QString text = fields["text"].toString();
    if (number < 0 || number > int(Kind::Event))
        return QStringLiteral("the message is not a delivery");

    // URLs and events keep only their text; a payload sent along with them is dropped.
    switch (const auto kind = Kind(number)) {
    case Kind::Url: return url(text);
    case Kind::Event: return event(text);
    default: {
        // Measured as the file that `push` would read, so that the socket takes no more than the command line does.
        const QJsonObject payload = fields["payload"].toObject();
        if (text.size() > kLargestSize || QJsonDocument(payload).toJson(QJsonDocument::Compact).size() > kLargestSize)
            return tooLarge(nameOf(kind));
        return Delivery{kind, text, payload.toVariantMap()};
    }
    }
}

} // namespace vzt::sys
