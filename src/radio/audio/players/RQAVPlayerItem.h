#pragma once

#include "platform/media/PlayerItem.h"

namespace vzt::radio {

class RQAVPlayerItem;

/// Each call says that the value of that name has changed, in either direction.
class RQAVPlayerItemDelegate {
public:
    virtual ~RQAVPlayerItemDelegate() = default;

    virtual void rqavPlayerItemPlaybackBufferEmpty(RQAVPlayerItem& item) = 0;
    virtual void rqavPlayerItemPlaybackLikelyToKeepUp(RQAVPlayerItem& item) = 0;
    virtual void rqavPlayerItemLoaded(RQAVPlayerItem& item) = 0;
    virtual void rqavPlayerItemStatusChange(RQAVPlayerItem& item) = 0;
    virtual void rqavPlayerItemError(RQAVPlayerItem& item) = 0;
};

/// An item, made from a URL or an asset, that reports the changes of its own values.
class RQAVPlayerItem : public media::PlayerItem {
public:
    using PlayerItem::PlayerItem;
    ~RQAVPlayerItem() override;

    void setItemDelegate(std::weak_ptr<RQAVPlayerItemDelegate> delegate) { m_itemDelegate = std::move(delegate); }

protected:
    void setUp() override;

private:
    void valueDidChange(Key key);

    std::weak_ptr<RQAVPlayerItemDelegate> m_itemDelegate;
    Subscription m_observation;
};

} // namespace vzt::radio
