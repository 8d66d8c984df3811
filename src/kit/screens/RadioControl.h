#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace vzt {

namespace ui {
class View;
class ViewController;
} // namespace ui

/// A video is about to be heard, so the radio pauses.
inline const QString kAnotherStreamIsStartingNotification = "kAnotherStreamIsStartingNotification";
/// Under "CurrentTrack" it holds "YES" when the current track changed, and "NO" while the next is prepared.
inline const QString kDrovellUtilUpdatedTrackData = "kDrovellUtilUpdatedTrackData";
inline const QString kDrovellUtilUpdatedOnPlayProgressValue = "kDrovellUtilUpdatedOnPlayProgressValue";
/// Posted with the radio as object when playing, pausing or an error of the radio changes.
inline const QString kDrovellUtilUpdatedPlayState = "kDrovellUtilUpdatedPlayState";

/// The lock screen's buttons, as systems before 8.2 deliver them.
inline const QString kVZTDidReceiveTogglePlayPauseRemoteControlEventNotification
    = "kVZTDidReceiveTogglePlayPauseRemoteControlEventNotification";
inline const QString kVZTDidReceiveSkipTrackRemoteControlEventNotification
    = "kVZTDidReceiveSkipTrackRemoteControlEventNotification";

/// What the news screens and the live tray need of the radio. This base class is a radio that never plays.
class RadioControl {
public:
    struct Track {
        QString title;
        /// "stream" for a live station.
        QString type;
        /// Tells the items that the radio moves on to apart, though one have the title of the one before.
        quint64 item = 0;
    };

    virtual ~RadioControl() = default;

    /// Makes `radio` the one that `radioControl` answers. Null stands for none.
    static void install(std::shared_ptr<RadioControl> radio);

    /// False in error too.
    virtual bool isPlaying() const { return false; }
    virtual void ensurePlaying() { }
    virtual void ensurePaused() { }
    virtual void setItHasLaunchedRadioOnce(bool hasLaunched) { }

    virtual std::optional<Track> currentTrack() const { return std::nullopt; }
    /// Readers hear each item begin once, from one of the views that show the radio: as the radio tells of an item
    /// that begins, true for the first view to ask whose `title` readers have in sight, which then tells them; false
    /// for every other, and at any other time.
    bool tellsOfItemBeginning(const ui::View& title);
    // In seconds.
    virtual double currentTrackTimeElapsed() const { return 0; }
    virtual double currentTrackDuration() const { return 0; }

    /// Takes the audio session for the application alone, as a video does before it plays.
    virtual void disableMixingBackgroundAudio() { }

    virtual void enableMixingBackgroundAudio() { }

    // For the launch, the watch and the lock screen.
    /// A null station clears the queued one.
    virtual void queueStationToPlay(const QString& station) { }
    virtual bool hasLaunchedRadioOnce() const { return false; }
    virtual void playPauseFromWatch(bool isFromWatch) { }
    virtual void skipTrack() { }
    virtual QVariantMap watchkitRadioStateDictionary() const { return {{"isPlaying", false}, {"isSkippable", false}}; }

    /// The now-playing screen that the menu opens. May be null.
    virtual std::shared_ptr<ui::ViewController> makeNowPlayingController() { return nullptr; }
    /// The now-playing screen in the form that fills a cell of the tray. May be null.
    virtual std::shared_ptr<ui::ViewController> makeNowPlayingCellController() { return nullptr; }

protected:
    /// True once while the radio tells of an item that begins.
    virtual bool takeItemBeginning() { return false; }
};

RadioControl& radioControl();

} // namespace vzt
