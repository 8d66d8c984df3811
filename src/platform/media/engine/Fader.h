#pragma once

#include "platform/media/engine/Gst.h"

#include <QList>

#include <mutex>

namespace vzt::media {

/// Applies a volume and its ramps to each sample, by the sample's own time in the item. Safe on any thread.
class Fader {
public:
    /// A floating sink that leads through this fader to the speaker, or null. It must be stopped before the fader goes.
    GstElement* makeSink();

    void setVolume(float volume);
    void setRamps(QList<VolumeRamp> ramps);

private:
    void fade(GstPad* pad, GstPadProbeInfo* probe);
    float gainAt(Seconds time) const;

    std::mutex m_mutex;
    float m_volume = 1;
    QList<VolumeRamp> m_ramps;
};

} // namespace vzt::media
