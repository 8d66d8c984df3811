/*
 * Turns script text into calls on the driver. Each line is split into words, looked up in a table
 * of forms and checked against them before it runs, so that the code which carries out a command
 * can index and convert its arguments without checking again. Commands for touches, keys, waiting
 * and printing are carried out here, and the rest go on to `runSystemCommand`. A script read from
 * a descriptor takes the same path, in chunks of whole lines.
 */
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "tools/drive/Words.h"

#include <QMap>

#include <cmath>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace vzt::drive {
namespace {

/// What each command takes. Brackets mark what may be left out, and a bar another form.
const QMap<QString, QString> kForms = {
    {"wait", "TEXT [SECONDS]"},
    {"gone", "TEXT [SECONDS]"},
    {"tap", "TEXT | X Y"},
    {"hold", "TEXT | X Y"},
    {"doubletap", "TEXT | X Y"},
    {"drag", "X1 Y1 X2 Y2 [MS]"},
    {"pinch", "X Y FACTOR"},
    {"type", "TEXT"},
    {"key", "NAME"},
    {"skip", "SECONDS"},
    {"sleep", "SECONDS"},
    {"open", "URL"},
    {"push", "FILE [ACTION]"},
    {"watch", "JSON"},
    {"activity", "JSON"},
    {"event", "NAME"},
    {"texts", ""},
    {"tree", ""},
    {"shot", "FILE"},
};

// The first letter marks a coordinate, so `X1` or `Y` may be negative, while SECONDS, MS and
// FACTOR may not. A parameter of another name takes whatever is not empty. The bound also turns
// away infinity, and NaN fails the comparison.
bool fitsParameter(const QString& argument, QString parameter)
{
    parameter.remove('[').remove(']');
    const bool isCoordinate = parameter.startsWith('X') || parameter.startsWith('Y');
    if (!isCoordinate && !QStringList{"SECONDS", "MS", "FACTOR"}.contains(parameter))
        return !argument.isEmpty();

    constexpr double kLargest = 1e9;
    bool isNumber = false;
    const double number = argument.toDouble(&isNumber);
    return isNumber && std::abs(number) <= kLargest && (isCoordinate || number >= 0);
}

bool fitsForm(const QStringList& arguments, const QString& form)
{
    // Each opening bracket is one parameter that may be left out: `X1 Y1 X2 Y2 [MS]` has five
    // parameters and one bracket, so four or five arguments fit.
    const QStringList parameters = form.split(' ', Qt::SkipEmptyParts);
    if (arguments.size() > parameters.size() || arguments.size() < parameters.size() - form.count('['))
        return false;
    // `std::equal` goes as far as `arguments` does, so the check above must have shown that
    // `parameters` is no shorter.
    return std::equal(arguments.begin(), arguments.end(), parameters.begin(), fitsParameter);
}

QPointF pointAt(const QStringList& arguments, int index)
{
    return {arguments[index].toDouble(), arguments[index + 1].toDouble()};
}

// Asks without waiting. The end of the input counts as readable too, which lets `runFile` reach
// the read that returns 0.
bool isReadable(int descriptor)
{
    pollfd request{.fd = descriptor, .events = POLLIN, .revents = 0};
    return poll(&request, 1, 0) > 0;
}

} // namespace

Outcome Driver::run(const QString& script)
{
    for (const QString& line : script.split('\n')) {
        if (const Outcome outcome = runLine(line); !outcome) {
            const QStringList report{
                "failed: " + line.trimmed(), outcome.complaint, "visible texts:", "  " + sight::texts().join("\n  ")};
            return {report.join('\n')};
        }
    }
    return kDone;
}

Outcome Driver::runFile(int descriptor)
{
    QByteArray unfinished;
    while (true) {
        // The wait gives up after its default limit and is then begun again, so a silent pipe is
        // waited for without end while the main loop runs.
        if (!waitUntil([&] { return isReadable(descriptor); }))
            continue;
        std::array<char, 4096> buffer;
        const ssize_t length = read(descriptor, buffer.data(), buffer.size());
        if (length < 0 && errno != EINTR && errno != EAGAIN)
            return {"cannot read the script"};
        // What is left at the end is a last line without a line break, which still runs.
        if (length == 0)
            return run(QString::fromUtf8(unfinished));

        // After EINTR or EAGAIN the length is -1; nothing is appended then, and the loop asks
        // again.
        unfinished.append(buffer.data(), std::max<ssize_t>(length, 0));
        // Only whole lines are decoded, so a UTF-8 character split between two reads is never
        // decoded in halves. Of "tap A\ntap" the first 6 bytes run and "tap" waits for more.
        // Without a line break `end` is 0, and running an empty script does nothing.
        const qsizetype end = unfinished.lastIndexOf('\n') + 1;
        if (const Outcome outcome = run(QString::fromUtf8(unfinished.left(end))); !outcome)
            return outcome;
        unfinished.remove(0, end);
    }
}

Outcome Driver::runLine(const QString& line)
{
    auto words = splitWords(line);
    if (!words)
        return {"a quote is left open"};
    if (words->isEmpty())
        return kDone;

    const QString name = words->takeFirst();
    if (!kForms.contains(name))
        return {"there is no such command"};
    // For `TEXT | X Y`, `tap 10 20` fits the second form and `tap 10` the first. An empty form
    // still counts as one alternative, with no parameters, so `texts` refuses an argument.
    if (std::ranges::none_of(kForms[name].split('|'), [&](const QString& form) { return fitsForm(*words, form); }))
        return {("expected: " + name + ' ' + kForms[name]).trimmed()};
    return runCommand(name, *words);
}

/// The arguments fit the command's form.
Outcome Driver::runCommand(const QString& name, const QStringList& arguments)
{
    const QString first = arguments.value(0);
    if (name == "wait" || name == "gone") {
        const Seconds limit = arguments.size() > 1 ? Seconds(arguments[1].toDouble()) : m_patience;
        return name == "wait" ? wait(first, limit) : gone(first, limit);
    }
    if (name == "tap")
        return runTouchCommand(Stroke::Tap, arguments);
    if (name == "hold")
        return runTouchCommand(Stroke::Hold, arguments);
    if (name == "doubletap")
        return runTouchCommand(Stroke::DoubleTap, arguments);
    if (name == "drag" && arguments.size() == 4)
        return drag(pointAt(arguments, 0), pointAt(arguments, 2));
    if (name == "drag")
        return drag(pointAt(arguments, 0), pointAt(arguments, 2), arguments[4].toDouble() * 1ms);
    if (name == "pinch")
        return pinch(pointAt(arguments, 0), arguments[2].toDouble());
    if (name == "key")
        return key(first);
    if (name == "shot")
        return shot(first);

    if (name == "type")
        type(first);
    else if (name == "skip")
        skip(Seconds(first.toDouble()));
    else if (name == "sleep")
        sleep(Seconds(first.toDouble()));
    else if (name == "texts")
        print(texts().join('\n'));
    else if (name == "tree")
        print(tree());
    else
        return runSystemCommand(name, arguments);
    return kDone;
}

Outcome Driver::runTouchCommand(Stroke stroke, const QStringList& arguments)
{
    // A single argument is a text to look for even when it is a number.
    return arguments.size() == 1 ? touch(stroke, arguments[0], m_patience) : touch(stroke, pointAt(arguments, 0));
}

void Driver::print(const QString& text) const
{
    if (m_printer)
        return m_printer(text);
    std::puts(qUtf8Printable(text));
    // Flushed at once, so that a program reading the output through a pipe gets it while the
    // script is still running.
    std::fflush(stdout);
}

} // namespace vzt::drive
