#pragma once

#include "radio/base/bus/NotificationNames.h"
#include "radio/playback/PlayManager.h"
#include "radio/playback/patterns/TrackPatternDelegate.h"

namespace vzt::radio {

class RQStation;
class TrackPattern;

/// The one play manager. It loads a playable into a track pattern of its kind, forwards the listener's commands to it,
/// and tells the rest of the package what plays. On the main thread.
///
/// With itself as object it posts `kNotifyPlayStateChanged` whenever `isPlaying`, `isStalled` or the current track
/// changes, and `kNotifyPlayProgressChanged` ("elapsed", "duration" in seconds) as the current track plays.
/// `kNotifyTrackDataReady` ("track") and `kNotifyNewStationStarted` ("station") say what it has begun.
class PlayManagerMarkTwo : public PlayManager, public TrackPatternDelegate {
public:
    static PlayManagerMarkTwo& instance();

    /// Whether the playable loaded next starts playing by itself. It holds for that one load; then it is yes again.
    void setShouldPlayAutomatically(bool should) { m_shouldPlayAutomatically = should; }
    bool shouldPlayAutomatically() const { return m_shouldPlayAutomatically; }
    /// Ends what was loaded and loads the station, album, playlist, artist or track. An album or a playlist starts at
    /// `startIndex`, or at its first track. Loading what is already loaded only starts it.
    void playObject(const std::shared_ptr<RQPlayable>& playable, std::optional<int> startIndex = std::nullopt);
    /// Plays the station of a sid or an id, or what a web link of the service names, as the service resolves it.
    void playItemWithId(const QString& itemId);

    /// Also starts again what has ended, or given up after failures.
    void play();
    void pause();
    void togglePlayPause() { isPlaying() ? pause() : play(); }
    /// Moves on, unless the current track may not be skipped.
    void skip();
    /// The track before, for what plays on demand.
    void previous();
    /// Plays the rest of an album or a playlist in another order.
    void shuffle();
    /// Plays the current track again from its start.
    void restartCurrentTrackForReason(const QString& reason);
    /// Ends the session and unloads the playable.
    void stop();

    bool isPlaying() const override;
    bool isStalled() const override;
    /// What is loaded was playing and has been paused since, by the listener or by the loss of the headphones; `play`
    /// resumes it.
    bool isPaused() const;
    bool canSkip() const;

    std::shared_ptr<RQTrack> currentTrack() const;
    std::shared_ptr<RQTrack> theCurrentTrack() const override { return currentTrack(); }
    /// The station loaded, or null when something else or nothing is.
    std::shared_ptr<RQStation> theCurrentStation() const override;
    std::shared_ptr<RQPlayable> getCurrentPlayable() const;
    const std::shared_ptr<TrackPattern>& currentTrackPattern() const { return m_currentTrackPattern; }
    /// Of the current track, in seconds. Zero while nothing plays.
    double timeElapsed() const;
    double duration() const;
    /// The tracks played before the current one from this playable, earliest first.
    const ListOf<RQTrack>& trackHistory() const { return m_trackHistory; }

    void trackpatternStateChanged(TrackPattern& pattern) override;
    void trackpatternProgressed(TrackPattern& pattern, double elapsed, double remaining) override;
    void trackpatternNewCurrentTrack(TrackPattern& pattern, const std::shared_ptr<RQTrack>& track) override;
    void trackpatternWouldLikeToSetTrackHistory(TrackPattern& pattern, ListOf<RQTrack> tracks) override;
    void trackpatternGaveUp(TrackPattern& pattern) override;

protected:
    void setUp() override;

private:
    bool isCurrent(const TrackPattern& pattern) const { return m_currentTrackPattern.get() == &pattern; }
    /// Takes its own reference: the playable may belong to the pattern that it replaces.
    /// `isMade`: the playable came from the factory and plays as it is.
    void load(std::shared_ptr<RQPlayable> playable, std::optional<int> startIndex, const OptionalText& startId,
        bool isMade = false);
    void recordNewPlayable(const RQPlayable& playable);
    void unloadCurrentPattern();
    void postPlayState();

    std::shared_ptr<TrackPattern> m_currentTrackPattern;
    ListOf<RQTrack> m_trackHistory;
    /// The current track as last announced, which joins the history when another follows it.
    std::shared_ptr<RQTrack> m_trackShown;
    bool m_shouldPlayAutomatically = true;
    /// Counts the calls of `playObject`.
    int m_loads = 0;
    /// What the last state notification said, so that an unchanged state is not posted again.
    std::optional<std::tuple<bool, bool, RQTrack*>> m_postedState;
};

} // namespace vzt::radio
