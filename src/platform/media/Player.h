#pragma once

#include "platform/foundation/Timer.h"
#include "platform/media/PlayerItem.h"

namespace vzt::ui {
class View;
}

namespace vzt::media {

/// Plays one item. Commands given before the item is ready take effect when it is. Interruptions and route changes are
/// left to the owner.
class Player : public Object {
public:
    explicit Player(std::shared_ptr<PlayerItem> item);
    ~Player() override;

    const std::shared_ptr<PlayerItem>& currentItem() const { return m_item; }
    PlayerItem::Status status() const { return m_item->status(); }
    /// The picture, fitted on a clear background and made on first use. It shows the first frame before `play`.
    std::shared_ptr<ui::View> view();

    virtual void play() { setRate(1); }
    virtual void pause() { setRate(0); }
    /// The rate asked for. It stays while the item buffers, and drops to 0 (without `setRate`) at its end or failure.
    float rate() const { return m_rate; }
    /// Rates other than 0 and 1, negative ones too, move through the item on the platform clock and sound snippets.
    virtual void setRate(float rate);
    /// Goes to `time`, if given, and starts when `clock::uptime()` reaches `hostTime`. Does not call `setRate(rate)`.
    void setRate(float rate, std::optional<Seconds> time, Seconds hostTime);
    /// Calls `completion` later, when playback could start at once (true) or never will (false).
    void prerollAtRate(float rate, std::function<void(bool)> completion = {});

    Seconds currentTime() const { return m_item->currentTime(); }
    /// Takes effect in `currentTime` at once.
    void seekToTime(Seconds time);

    /// 0 to 1, on top of the item's ramps.
    float volume() const { return m_volume; }
    void setVolume(float volume);

protected:
    void setUp() override;

private:
    Playback& playback() const { return *m_item->m_playback; }
    void applyRate(float rate);
    void playbackDidChange();
    void playbackDidEnd();

    std::shared_ptr<PlayerItem> m_item;
    std::shared_ptr<ui::View> m_view;
    float m_rate = 0;
    float m_volume = 1;
    Timer m_scheduledStart;
    std::vector<std::function<void(bool)>> m_prerolls;
};

} // namespace vzt::media
