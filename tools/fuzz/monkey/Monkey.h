#pragma once

#include "tools/drive/Driver.h"

#include <QString>

#include <functional>
#include <random>

namespace vzt::fuzz {

/// Works the application at random as an impatient reader would: taps whatever takes touches, drags, turns the
/// device, leaves and comes back, and loses the network for a while. The same seed gives the same events on the
/// same screens.
class Monkey {
public:
    /// `record` is told each event as a line of the driver's scripts, before it happens.
    Monkey(drive::Driver& driver, quint64 seed, std::function<void(const QString&)> record);

    void perform(int events);

private:
    QString nextEvent();
    QString tap();
    QString drag();
    QString systemEvent();
    int below(int bound) { return bound <= 1 ? 0 : int(m_random() % unsigned(bound)); }
    bool chance(int percent) { return below(100) < percent; }

    drive::Driver& m_driver;
    std::mt19937 m_random;
    std::function<void(const QString&)> m_record;
    /// Events left until the network comes back; none while online.
    int m_offlineFor = 0;
    bool m_landscape = false;
};

} // namespace vzt::fuzz
