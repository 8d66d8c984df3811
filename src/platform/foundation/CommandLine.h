#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace vzt {

/// A program's arguments: options written `--name VALUE` or `--name=VALUE`, and operands.
class CommandLine {
public:
    /// Ends the process with one line and status 2 on an option that is not in `options` or lacks its value, and with
    /// `usage` and status 0 on `--help`.
    CommandLine(int argc, const char* const* argv, const QStringList& options, const QString& usage);

    std::optional<QString> value(const QString& option) const;
    const QStringList& operands() const { return m_operands; }

    /// Acts on "config", "server-url" and "home". An unreadable configuration file is refused.
    void applyEnvironmentOptions() const;
    /// Prints one line and ends the process with status 2.
    [[noreturn]] void refuse(const QString& complaint) const;

private:
    QString m_program;
    QMap<QString, QString> m_values;
    QStringList m_operands;
};

} // namespace vzt
