#include "radio/base/log/RQLogAppender.h"

#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/text/Strings.h"

#include <QDir>

#include <cstdio>

namespace vzt::radio {
namespace {

/// The log names the account and carries its signed requests, so it is its owner's alone.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

RQLogAppender::RQLogAppender(std::shared_ptr<RQLogLayout> layout)
    : m_layout(std::move(layout))
{
}

void RQLogConsoleAppender::append(const RQLogEvent& event)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(layout().toString(event)));
}

RQLogFileAppender::RQLogFileAppender(std::shared_ptr<RQLogLayout> layout)
    : RQLogAppender(std::move(layout))
    , m_filenames(RQStoragePaths::getLogFilenames())
    , m_filehandle(m_filenames.first())
{
    QDir().mkpath(RQStoragePaths::getPrivateDocumentDirectory());
    // Files that an earlier version wrote may still be readable by others.
    for (const QString& filename : m_filenames) {
        if (QFile::exists(filename))
            QFile::setPermissions(filename, kOwnerOnly);
    }
    open(QIODevice::Append);
}

void RQLogFileAppender::append(const RQLogEvent& event)
{
    const auto line = asciiData(layout().toString(event) + '\n');
    const std::lock_guard lock(m_mutex);
    if (!line || !m_filehandle.isOpen() || m_filehandle.write(*line) < 0)
        return;

    // Rotates as soon as another line of this length would no longer fit.
    m_mainfileSize += line->size();
    if (m_mainfileSize + line->size() > kMaximumFileSize)
        rotate();
}

void RQLogFileAppender::open(QIODevice::OpenMode mode)
{
    m_filehandle.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode, kOwnerOnly);
    m_mainfileSize = m_filehandle.size();
}

void RQLogFileAppender::rotate()
{
    m_filehandle.close();
    for (qsizetype index = m_filenames.size() - 2; index >= 0; --index) {
        QFile::remove(m_filenames[index + 1]);
        QFile::rename(m_filenames[index], m_filenames[index + 1]);
    }
    open(QIODevice::Truncate);
}

} // namespace vzt::radio
