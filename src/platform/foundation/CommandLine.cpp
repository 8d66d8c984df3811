#include "platform/foundation/CommandLine.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Url.h"

#include <QFileInfo>

#include <cstdio>

namespace vzt {

CommandLine::CommandLine(int argc, const char* const* argv, const QStringList& options, const QString& usage)
    : m_program(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName())
{
    for (int index = 1; index < argc; ++index) {
        const QString argument = QString::fromLocal8Bit(argv[index]);
        if (!argument.startsWith('-') || argument == "-") {
            m_operands.append(argument);
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            std::puts(qPrintable(usage));
            std::exit(0);
        }

        const QString option = argument.section('=', 0, 0);
        if (!option.startsWith("--") || !options.contains(option.mid(2)))
            refuse("unknown option " + option + " (try --help)");
        if (argument.contains('='))
            m_values[option.mid(2)] = argument.section('=', 1);
        else if (++index < argc)
            m_values[option.mid(2)] = QString::fromLocal8Bit(argv[index]);
        else
            refuse(option + " needs a value");
    }
}

std::optional<QString> CommandLine::value(const QString& option) const
{
    return m_values.contains(option) ? std::optional(m_values[option]) : std::nullopt;
}

void CommandLine::applyEnvironmentOptions() const
{
    const QString path = value("config").value_or(configuration::defaultPath());
    if (value("config") || QFileInfo::exists(path)) {
        if (const auto complaint = configuration::load(path))
            refuse(*complaint);
    }
    if (const auto address = value("server-url")) {
        if (!Url(*address).isWeb())
            refuse("--server-url needs an http or https address");
        configuration::setValue(configuration::kServerUrl, *address);
    }
    if (const auto home = value("home"))
        files::setHome(*home);
}

void CommandLine::refuse(const QString& complaint) const
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(m_program), qPrintable(complaint));
    std::exit(2);
}

} // namespace vzt
