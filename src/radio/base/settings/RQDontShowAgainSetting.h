#pragma once

#include <QString>

#include <limits>

/// Whether a prompt with a "Don't show again" box may still be shown. A prompt's id is the preference key of its
/// counter.
namespace vzt::radio::RQDontShowAgainSetting {

inline constexpr int kReshowForever = std::numeric_limits<int>::max();

/// Lets a new prompt be dismissed `defaultReshow` times before it disables itself. A known one is left alone.
void setupDontShowAgainId(const QString& id, int defaultReshow);
/// Records a dismissal, with the box ticked or not.
void modifyDontShowAgainId(const QString& id, bool disabled);
bool hasDisabledDontShowAgainId(const QString& id);

} // namespace vzt::radio::RQDontShowAgainSetting
