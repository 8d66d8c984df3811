#pragma once

#include "platform/media/engine/Fader.h"
#include "platform/media/packets/AudioPackets.h"

#include <QByteArray>

namespace vzt::media {

/// A decoder that leads to the speaker, behind an `AudioQueue`. One thread feeds it while another steers it.
class PacketOutput {
public:
    /// Null when there is no decoder or no speaker.
    static std::unique_ptr<PacketOutput> open(const StreamDescription& format, const QByteArray& magicCookie);
    ~PacketOutput();

    bool play();
    bool pause();
    /// Drops what has not sounded yet, and ends the feeder's wait. The time starts over.
    void stop();
    void setVolume(float volume) { m_fader.setVolume(volume); }
    /// How long it has played since the last `stop`, with or without anything to sound.
    Seconds runningTime() const;

    /// Comes before the first packet, and again after each `stop`.
    void beginStream();
    /// Waits until the speaker has taken the packet, however long it is paused. False when it cannot be played.
    bool write(QByteArrayView packet, TimeRange time);
    /// Waits until all that was written has sounded.
    void drain();

private:
    PacketOutput(const StreamDescription& format, const QByteArray& magicCookie);
    bool setState(GstState state);

    Fader m_fader;
    GstCaps* const m_caps;
    const gst::Ref<GstElement> m_pipeline;
    gst::Ref<GstPad> m_input;
};

} // namespace vzt::media
