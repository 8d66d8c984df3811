#pragma once

/// The audio session's mixing, which the radio and the videos take turns to decide.
namespace vzt::VZTAudioHelper {

/// Playback that other programs' sound may mix with, active.
void enableMixingBackgroundAudio();
/// Playback for this application alone, active.
void disableMixingBackgroundAudio();

} // namespace vzt::VZTAudioHelper
