#pragma once

#include "clients/ads/server/AdSlot.h"
#include "clients/ads/server/Vast.h"
#include "platform/foundation/Timer.h"

namespace vzt::media {
class Player;
}
namespace vzt::ui {
class Label;
}

namespace vzt::ads {

class AdContext;

/// A video that covers the context's display base while it plays. Once told to play it always ends, also when the video
/// fails or stands still, because the content waits for that.
class PreRollSlot : public AdSlot {
public:
    /// How long the video may stand still once it can play.
    static constexpr Seconds kLongestStall = 8s;

    PreRollSlot(std::weak_ptr<AdContext> context, Creative creative);
    ~PreRollSlot() override;

    void preload() override;
    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;

private:
    enum class State { Waiting, Playing, Paused, Ended };

    void cover(ui::View& base);
    void addLearnMoreButton();
    /// The video waits behind the advertiser's page.
    void openPage();
    void run();
    void checkProgress();
    void showProgress(Seconds position);
    void finish();
    void fail();
    void end();
    /// Each event is reported once.
    void report(const QString& event);

    std::weak_ptr<AdContext> m_context;
    Creative m_creative;
    State m_state = State::Waiting;
    std::shared_ptr<media::Player> m_player;
    std::shared_ptr<ui::View> m_view;
    std::shared_ptr<ui::Label> m_countdown;
    Subscription m_playedToEnd;
    Subscription m_pageClosing;
    Timer m_ticker;
    Seconds m_position{};
    Seconds m_lastProgress{};
    bool m_hasPlayedToEnd = false;
};

} // namespace vzt::ads
