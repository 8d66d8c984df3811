/*
 * Subscribes to the item's own value changes and hands each to the matching delegate method,
 * passing the item so that the receiver can read the new value.
 */
#include "radio/audio/players/RQAVPlayerItem.h"

#include "radio/base/log/RQLogger.h"

namespace vzt::radio {

RQAVPlayerItem::~RQAVPlayerItem()
{
    RQ_INFO(RQAVPlayerItem, "Destroying object %@", this);
}

void RQAVPlayerItem::setUp()
{
    PlayerItem::setUp();
    RQ_INFO(RQAVPlayerItem, "Creating object %@", this);
    m_observation = observe([this](Key key) { valueDidChange(key); });
}

void RQAVPlayerItem::valueDidChange(Key key)
{
    // The strong reference keeps the receiver alive for the whole call, even if its owner releases
    // it meanwhile. Without a receiver the change is dropped.
    const auto delegate = m_itemDelegate.lock();
    if (!delegate)
        return;
    switch (key) {
    case Key::PlaybackBufferEmpty: return delegate->rqavPlayerItemPlaybackBufferEmpty(*this);
    case Key::PlaybackLikelyToKeepUp: return delegate->rqavPlayerItemPlaybackLikelyToKeepUp(*this);
    case Key::LoadedTimeRanges: return delegate->rqavPlayerItemLoaded(*this);
    case Key::Status: return delegate->rqavPlayerItemStatusChange(*this);
    case Key::Error: return delegate->rqavPlayerItemError(*this);
    }
}

} // namespace vzt::radio
