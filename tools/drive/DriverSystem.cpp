/*
 * Turns the commands `open`, `push`, `watch`, `activity` and `event` into a delivery to the
 * application, then runs the main loop until the reply comes.
 */
#include "tools/drive/Driver.h"

#include "platform/system/launch/Application.h"

namespace vzt::drive {
namespace {

using sys::Delivery;

Delivery::Parsed deliveryFor(const QString& command, const QStringList& arguments)
{
    const QString first = arguments.value(0);
    if (command == "open")
        return Delivery::url(first);
    if (command == "push")
        return Delivery::push(first, arguments.value(1));
    if (command == "watch")
        return Delivery::watch(first);
    if (command == "activity")
        return Delivery::activity(first);
    // Only `event` is left here, since `runLine` turns away names that are not in its table.
    return Delivery::event(first);
}

} // namespace

Outcome Driver::runSystemCommand(const QString& name, const QStringList& arguments)
{
    constexpr Seconds kReplyPatience = 30s;

    const Delivery::Parsed parsed = deliveryFor(name, arguments);
    if (const auto* complaint = std::get_if<QString>(&parsed))
        return {*complaint};

    // Shared with the callback, which may still be called after the wait has given up and this
    // function has returned. The optional tells an empty reply from none.
    const auto reply = std::make_shared<std::optional<QString>>();
    sys::deliver(std::get<Delivery>(parsed), [reply](const QString& text) { *reply = text; });
    if (!waitUntil([&] { return reply->has_value(); }, kReplyPatience))
        return {"no reply came"};
    if (!reply->value().isEmpty())
        print(reply->value());
    return kDone;
}

} // namespace vzt::drive
