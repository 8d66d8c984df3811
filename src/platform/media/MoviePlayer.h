#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/media/Types.h"

#include <QSize>

#include <memory>

namespace vzt::ui {
class View;
}

namespace vzt::media {

class Playback;

/// Posted with the player as object, from inside the call that causes them or later from the main loop.
inline const QString kMoviePlayerPlaybackStateDidChangeNotification
    = QStringLiteral("MoviePlayerPlaybackStateDidChange");
inline const QString kMoviePlayerLoadStateDidChangeNotification = QStringLiteral("MoviePlayerLoadStateDidChange");
inline const QString kMoviePlayerNowPlayingMovieDidChangeNotification = QStringLiteral("MoviePlayerMovieDidChange");
inline const QString kMovieDurationAvailableNotification = QStringLiteral("MovieDurationAvailable");
inline const QString kMovieSourceTypeAvailableNotification = QStringLiteral("MovieSourceTypeAvailable");
/// The shape of the picture has become known, or has changed.
inline const QString kMovieNaturalSizeAvailableNotification = QStringLiteral("MovieNaturalSizeAvailable");
/// The movie ended or failed. Never posted from inside a call, and not for `stop`.
inline const QString kMoviePlayerPlaybackDidFinishNotification = QStringLiteral("MoviePlayerPlaybackDidFinish");
/// A `MoviePlayer::FinishReason` as an int.
inline const QString kMoviePlayerPlaybackDidFinishReasonUserInfoKey = QStringLiteral("finishReason");
/// An `Error`, after a playback error: `userInfo[key].value<Error>()`.
inline const QString kMoviePlayerErrorUserInfoKey = QStringLiteral("error");

/// Plays one movie or stream at a time, from a file, HTTP or HLS. It has no controls of its own.
///
/// - `play` loads the content when needed. The state stays Stopped until it has loaded, and then becomes Playing.
/// - Buffering shows in the load state alone, and seeking in neither state.
/// - At the end the state becomes Paused and the finish notification follows, unless an observer of the state has
///   already moved on to other content. After an error it becomes Stopped.
/// - Content that has not begun within `kMovieStartTimeout`, with nothing at all arrived, fails as timed out; once
///   anything has arrived, before it plays or in a stall, it fails only after `kStallTimeout` without a byte. A
///   transfer that fails or is cut meanwhile goes on from its last byte.
/// - An audio interruption makes a playing movie Interrupted, and resumes it if the system suggests so. Losing the
///   headphones also makes it Interrupted, until the next `play`.
class MoviePlayer : public Object {
public:
    enum class PlaybackState { Stopped = 0, Playing, Paused, Interrupted, SeekingForward, SeekingBackward };
    enum class FinishReason { PlaybackEnded = 0, PlaybackError = 1 };
    enum class RepeatMode { None, One };
    /// The bits of `loadState`.
    enum LoadState { LoadStateUnknown = 0, Playable = 1, PlaythroughOK = 2, Stalled = 4 };

    explicit MoviePlayer(Url contentURL = {});
    ~MoviePlayer() override;

    const Url& contentURL() const { return m_contentURL; }
    /// Stops what is playing. The new content loads at `prepareToPlay` or `play`.
    void setContentURL(const Url& url);
    /// Whether `prepareToPlay` also plays. On by default.
    void setShouldAutoplay(bool autoplay) { m_shouldAutoplay = autoplay; }
    void setRepeatMode(RepeatMode mode) { m_repeatMode = mode; }

    /// The picture, fitted on black and made on first use. It takes subviews and may change parents while playing.
    std::shared_ptr<ui::View> view();

    void prepareToPlay();
    /// After the end, starts from the beginning.
    void play();
    /// Before the movie has begun, this only withdraws `play`: the state stays Stopped.
    void pause();
    /// Unloads the content.
    void stop();

    PlaybackState playbackState() const { return m_playbackState; }
    int loadState() const { return m_loadState; }
    /// Zero while unknown, and for a live stream.
    Seconds duration() const { return m_duration; }
    /// In pixels, the picture as it shows: turned upright as the movie says, as a phone's portrait video is. Empty
    /// until the first picture of the content.
    QSize naturalSize() const { return m_naturalSize; }
    /// For a live stream it counts from an arbitrary start.
    Seconds currentPlaybackTime() const;
    /// Takes effect in `currentPlaybackTime` at once. While the content loads, it sets where playback will start.
    void setCurrentPlaybackTime(Seconds time);

protected:
    void setUp() override;

private:
    void load();
    void playbackDidChange();
    void playbackDidEnd();
    void playbackDidFail(const Error& error);
    void show(const QImage& frame);
    void audioWasInterrupted(const Notification& notification);
    void halt(PlaybackState state);
    void setPlaybackState(PlaybackState state);
    void setLoadState(int state);
    void post(const QString& name, QVariantMap userInfo = {});

    Url m_contentURL;
    std::shared_ptr<Playback> m_playback;
    std::shared_ptr<ui::View> m_view;
    PlaybackState m_playbackState = PlaybackState::Stopped;
    int m_loadState = LoadStateUnknown;
    Seconds m_duration{};
    QSize m_naturalSize;
    RepeatMode m_repeatMode = RepeatMode::None;
    bool m_shouldAutoplay = true;
    bool m_resumesAfterInterruption = false;
    Subscription m_interruption;
    Subscription m_routeChange;
};

} // namespace vzt::media
