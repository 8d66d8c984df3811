#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <chrono>

namespace vzt {

using namespace std::chrono_literals;

/// Every span of time. `300ms` and `2.5s` convert to it.
using Seconds = std::chrono::duration<double>;

/// The one source of time, safe on any thread. It follows real time unless a test or the driver moves it.
namespace clock {

/// The wall time, in the clock's time zone.
QDateTime now();
double secondsSince1970();
/// How long ago `date` was; negative for the future.
Seconds since(const QDateTime& date);
/// Monotonic time from an arbitrary start. Timers and animations run on it.
Seconds uptime();
QTimeZone timeZone();

/// Moves the wall time alone, as a user who sets the date does.
void setNow(const QDateTime& date);
void setTimeZone(const QTimeZone& zone);
/// While frozen, only `advance` moves the clock, which makes a test independent of the machine's load.
void setFrozen(bool frozen);
bool isFrozen();
/// Moves wall and monotonic time. The calling thread's timers fire in order, each at its own moment and followed by the
/// work it posted; other threads' timers fire when those threads next wake.
void advance(Seconds span);

} // namespace clock
} // namespace vzt
