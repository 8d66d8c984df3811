#pragma once

#include "radio/base/log/RQLogLayout.h"

#include <QFile>

#include <memory>
#include <mutex>

namespace vzt::radio {

/// Where a logger's events go. Called on the thread that logs.
class RQLogAppender {
public:
    explicit RQLogAppender(std::shared_ptr<RQLogLayout> layout);
    virtual ~RQLogAppender() = default;

    const RQLogLayout& layout() const { return *m_layout; }
    virtual void append(const RQLogEvent& event) { }
    virtual void flush() { }

private:
    std::shared_ptr<RQLogLayout> m_layout;
};

/// Writes to standard error.
class RQLogConsoleAppender : public RQLogAppender {
public:
    using RQLogAppender::RQLogAppender;
    void append(const RQLogEvent& event) override;
};

/// Keeps the rotating log files. Lines that are not ASCII are dropped, and so are all while the file cannot be opened.
class RQLogFileAppender : public RQLogAppender {
public:
    static constexpr qint64 kMaximumFileSize = 256 * 1024;

    explicit RQLogFileAppender(std::shared_ptr<RQLogLayout> layout);
    void append(const RQLogEvent& event) override;

private:
    void open(QIODevice::OpenMode mode);
    void rotate();

    const QStringList m_filenames;
    std::mutex m_mutex;
    QFile m_filehandle;
    qint64 m_mainfileSize = 0;
};

} // namespace vzt::radio
