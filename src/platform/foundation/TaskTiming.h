#pragma once

#include <QString>

#include <functional>
#include <typeinfo>

/// Finds the main thread's long tasks, which the reader feels as stalls. Once the first frame is on the screen, every
/// task over a frame's time is logged under "vzt.tasks" (off unless the logging rules turn it on), with its kind and
/// its length in milliseconds.
namespace vzt::taskTiming {

/// From now on, when the category is on.
void begin();

/// Times what runs on the main thread during its lifetime. Only the outermost counts, as it holds those within it.
class Stopwatch {
public:
    /// `kind` is asked for only when the task was long.
    explicit Stopwatch(std::function<QString()> kind);
    ~Stopwatch();

    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

private:
    friend void nameTask(std::function<QString()> kind);

    std::function<QString()> m_kind;
    qint64 m_start = -1;
    bool m_isCounted = false;
};

/// Names the task that runs now more closely, such as by the callback that a general task calls.
void nameTask(std::function<QString()> kind);

/// A readable name for a callable's type, such as the function in which a lambda was written.
QString nameOfType(const std::type_info& type);

} // namespace vzt::taskTiming
