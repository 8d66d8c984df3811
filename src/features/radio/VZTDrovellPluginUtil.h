#pragma once

#include "kit/screens/RadioControl.h"
#include "platform/system/desktop/NowPlaying.h"
#include "radio/session/DrovellSDK.h"

namespace vzt {

/// The application's side of the radio: it configures the package, keeps the station that the news configuration
/// names, and turns what plays into the screens' notifications, the desktop's now-playing information and its
/// controls. Main thread only.
class VZTDrovellPluginUtil : public RadioControl, public Object, public radio::DrovellSDKDelegate {
public:
    /// Making it configures and starts the radio package.
    static const std::shared_ptr<VZTDrovellPluginUtil>& sharedInstance();

    bool isPlaying() const override;
    void ensurePlaying() override;
    void ensurePaused() override;
    void setItHasLaunchedRadioOnce(bool hasLaunched) override;
    bool hasLaunchedRadioOnce() const override { return m_hasLaunchedRadioOnce; }

    std::optional<Track> currentTrack() const override;
    double currentTrackTimeElapsed() const override;
    double currentTrackDuration() const override;
    /// The artist of the current track; empty when none.
    QString currentArtist() const;
    QImage currentArtwork() const;
    QString stationName() const;

    void disableMixingBackgroundAudio() override;
    void enableMixingBackgroundAudio() override;

    void queueStationToPlay(const QString& station) override;
    const QString& queuedStation() const { return m_queuedStation; }
    QString currentStation() const;
    void playPauseFromWatch(bool isFromWatch) override;
    /// What the screens' button does.
    void togglePlayPause();
    void skipTrack() override;
    bool canSkip() const;
    /// Waiting for the package or the first sound of a station.
    bool isBusy() const;
    bool isInError() const;
    QVariantMap watchkitRadioStateDictionary() const override;

    std::shared_ptr<ui::ViewController> makeNowPlayingController() override;
    std::shared_ptr<ui::ViewController> makeNowPlayingCellController() override;

    void drovellSDKPlayStateChanged(radio::DrovellSDK&) override;
    void drovellSDKTrackChanged(radio::DrovellSDK&, bool isCurrent) override;
    void drovellSDKProgressChanged(radio::DrovellSDK&) override;
    void drovellSDKArtChanged(radio::DrovellSDK&) override;

protected:
    void setUp() override;
    bool takeItemBeginning() override { return std::exchange(m_beginningUntold, false); }

private:
    radio::DrovellSDK& sdk() const { return radio::DrovellSDK::sharedInstance(); }
    void switchToQueuedStation();
    void wakeRadio() const;
    void remoteCommand(sys::nowPlaying::Command command);
    void anotherStreamIsStarting();
    void updateNowPlayingInfo();
    /// True once for each item, as it first plays or tunes in.
    bool itemBegins();
    void postTrackData(bool isCurrent, bool begins);

    QString m_queuedStation;
    /// The item that began last, told or not.
    quint64 m_begunItem = 0;
    /// While the news of an item's beginning is posted, until a view takes it.
    bool m_beginningUntold = false;
    bool m_hasLaunchedRadioOnce = false;
    std::vector<Subscription> m_observations;
};

} // namespace vzt
