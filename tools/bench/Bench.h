#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

/// A benchmark program is one `*Bench.cpp` among a folder's tests, whose `main` returns `bench::run(...)`.
namespace vzt::bench {

struct Figure {
    QString name;
    /// None for a figure that is only told, such as a part of another: its line ends in "-".
    std::optional<double> limit;
    std::function<double()> measure;
};

/// Measures every figure, or the one named by the argument with those whose names go on from it ("memory-session"
/// brings "memory-session-dirty"), on an empty home and without a display. Prints "name value limit" for each, and
/// answers 1 when a value is over its limit. `--list` only prints the names.
int run(int argc, char** argv, const std::vector<Figure>& figures);

/// The real seconds that one call of `work` takes.
double secondsOf(const std::function<void()>& work);
/// The shortest of several runs, which is the one that other processes disturbed least.
double bestSecondsOf(int runs, const std::function<void()>& work);
/// The processor seconds that the whole process spends during `work`.
double processorSecondsOf(const std::function<void()>& work);
/// The main thread's processor time, which leaves out the newsroom's threads and the machine's other work.
double mainThreadSecondsOf(const std::function<void()>& work);
/// The middle one of several measures, which one disturbed run moves no more than any other.
double median(std::vector<double> values);

/// Runs the main loop, asleep between events, until `condition` holds.
void runUntil(const std::function<bool()>& condition);

} // namespace vzt::bench
