/*
 * Answers lookups in the ad areas and hands out request numbers.
 */
#include "radio/base/settings/AdSettings.h"

#include <QRandomGenerator>

#include <atomic>

namespace vzt::radio {

int AdSettings::nextAdRequestID()
{
    constexpr int kHighestStart = 1'000'000'000;
    // Starts between 1 and 1000000000, which leaves over 1.1 billion increments before `int`
    // overflows.
    static std::atomic<int> counter = QRandomGenerator::global()->bounded(1, kHighestStart + 1);
    return counter++;
}

bool AdSettings::isAdMarvelAreaEnabled(const QString& area) const
{
    // An unknown area counts as disabled, although a default `AdArea` is enabled.
    return adMarvelAreas.contains(area) && adMarvelAreas.value(area).enabled;
}

QMap<QString, int> AdSettings::weightedSizesForAdMarvelArea(const QString& area) const
{
    return adMarvelAreas.value(area).weights;
}

} // namespace vzt::radio
