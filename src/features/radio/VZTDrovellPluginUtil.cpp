/*
 * Drives the shared radio package and relays its changes to the rest of the application. Requests
 * from the screens, the watch, the desktop's controls and notifications end in `ensurePlaying`,
 * `ensurePaused` or `skipTrack`; the package answers through the delegate methods, which refresh
 * the desktop's information first and then post to the screens. A station chosen while another is
 * set waits in `m_queuedStation` until play starts or another stream begins. `setUp` has to come
 * first, since it connects the delegate and the observers.
 */
#include "features/radio/VZTDrovellPluginUtil.h"

#include "features/radio/DrovellNowPlayingViewController.h"
#include "features/radio/VZTAudioHelper.h"
#include "kit/widgets/LiveTray.h"
#include "radio/session/RQAlertView.h"

namespace vzt {
namespace {

const QString kApplicationCode = QStringLiteral("vztnews");

} // namespace

const std::shared_ptr<VZTDrovellPluginUtil>& VZTDrovellPluginUtil::sharedInstance()
{
    static const auto instance = make<VZTDrovellPluginUtil>();
    return instance;
}

void VZTDrovellPluginUtil::setUp()
{
    Object::setUp();
    // The listener has not asked for the radio yet, so its troubles stay out of the news.
    radio::RQAlertView::setSuppressingAlerts(true);

    auto& radio = sdk();
    // Set ahead of `initialize` and `commit`, so that changes reported while the package starts
    // already reach this object.
    radio.setDelegate(shared(this));
    radio.initialize();
    radio.setApplicationCode(kApplicationCode);
    // The station comes later, with the news configuration: see `queueStationToPlay`.
    radio.commit();

    auto& center = notifications();
    m_observations.push_back(center.observe(kVZTDidReceiveTogglePlayPauseRemoteControlEventNotification,
        guarded(this, [this](const Notification&) { remoteCommand(sys::nowPlaying::Command::TogglePlayPause); })));
    m_observations.push_back(center.observe(kVZTDidReceiveSkipTrackRemoteControlEventNotification,
        guarded(this, [this](const Notification&) { remoteCommand(sys::nowPlaying::Command::NextTrack); })));
    m_observations.push_back(center.observe(kAnotherStreamIsStartingNotification,
        guarded(this, [this](const Notification&) { anotherStreamIsStarting(); })));
    // The desktop's commands count only once the radio has been launched; before that a media key
    // must not start it. The two notifications above have no such condition.
    m_observations.push_back(sys::nowPlaying::observeCommands(guarded(this, [this](auto command) {
        if (m_hasLaunchedRadioOnce)
            remoteCommand(command);
    })));
}

bool VZTDrovellPluginUtil::isPlaying() const
{
    return sdk().isPlaying() && !sdk().isInError();
}

// Asks the package itself whether it plays, not `isPlaying()`, which is false in error as well. A
// package that plays while in error is therefore neither playing nor busy here, and
// `togglePlayPause` takes the path to `ensurePlaying`.
bool VZTDrovellPluginUtil::isBusy() const
{
    return sdk().wantsToPlay() && !sdk().isPlaying() && !sdk().isInterrupted();
}

bool VZTDrovellPluginUtil::isInError() const
{
    return sdk().isInError();
}

// Does nothing while sound plays, so a queued station goes on waiting. Otherwise the queue is
// taken up before `play`, which then starts the new station and not the old one; alerts are let
// through because the listener has now asked for the radio.
void VZTDrovellPluginUtil::ensurePlaying()
{
    if (isPlaying())
        return;
    setItHasLaunchedRadioOnce(true);
    radio::RQAlertView::setSuppressingAlerts(false);
    switchToQueuedStation();
    sdk().play();
}

void VZTDrovellPluginUtil::ensurePaused()
{
    // `wantsToPlay` covers a station still tuning in, which would otherwise begin to sound after
    // the pause.
    if (isPlaying() || sdk().wantsToPlay())
        sdk().pause();
}

void VZTDrovellPluginUtil::togglePlayPause()
{
    // What the button shows: an interruption shows play, and play then sounds at once.
    isPlaying() || isBusy() ? ensurePaused() : ensurePlaying();
}

void VZTDrovellPluginUtil::setItHasLaunchedRadioOnce(bool hasLaunched)
{
    m_hasLaunchedRadioOnce = hasLaunched;
}

std::optional<RadioControl::Track> VZTDrovellPluginUtil::currentTrack() const
{
    const auto track = sdk().currentTrack();
    if (!track)
        return std::nullopt;
    // A stream reports the type "stream" whatever type the package gives; other tracks keep
    // theirs.
    return Track{track->title, track->isStream() ? QStringLiteral("stream") : track->type, track->item};
}

QString VZTDrovellPluginUtil::currentArtist() const
{
    const auto track = sdk().currentTrack();
    return track ? track->artist : QString();
}

QImage VZTDrovellPluginUtil::currentArtwork() const
{
    return sdk().getArtForCurrentTrack();
}

QString VZTDrovellPluginUtil::stationName() const
{
    return sdk().stationName();
}

double VZTDrovellPluginUtil::currentTrackTimeElapsed() const
{
    return sdk().currentTrackTimeElapsed();
}

double VZTDrovellPluginUtil::currentTrackDuration() const
{
    return sdk().currentTrackDuration();
}

void VZTDrovellPluginUtil::disableMixingBackgroundAudio()
{
    VZTAudioHelper::disableMixingBackgroundAudio();
}

void VZTDrovellPluginUtil::enableMixingBackgroundAudio()
{
    VZTAudioHelper::enableMixingBackgroundAudio();
}

// Holds one station at most: with A set, queueing B and then C leaves C, and A plays on until
// `switchToQueuedStation` runs.
void VZTDrovellPluginUtil::queueStationToPlay(const QString& station)
{
    if (station == sdk().stationIdentifier())
        return;
    m_queuedStation = station;
    // With nothing chosen yet, the queued station is the one to play.
    if (sdk().stationIdentifier().isEmpty())
        switchToQueuedStation();
}

QString VZTDrovellPluginUtil::currentStation() const
{
    return sdk().stationIdentifier();
}

void VZTDrovellPluginUtil::switchToQueuedStation()
{
    if (m_queuedStation.isEmpty())
        return;
    // The exchange empties the queue before the package hears of the station, so callbacks from
    // that call find nothing queued, and the same station is not set twice.
    sdk().setStationIdentifier(std::exchange(m_queuedStation, QString()));
}

void VZTDrovellPluginUtil::playPauseFromWatch(bool isFromWatch)
{
    // Read before the toggle, which changes the answer. The tray opens only when a press on the
    // watch started the radio, not when it paused it.
    const bool wasPlaying = isPlaying() || isBusy();
    togglePlayPause();
    if (isFromWatch && !wasPlaying)
        liveTray().openPlayingRadioInExpandedVideoMode();
}

// A second request during a skip is dropped, so quick presses do not pile up. Whether skipping is
// allowed at all is not checked here; `canSkip` tells that.
void VZTDrovellPluginUtil::skipTrack()
{
    if (!sdk().isSkipping())
        sdk().skip();
}

bool VZTDrovellPluginUtil::canSkip() const
{
    return sdk().canSkip() && !sdk().isSkipping();
}

void VZTDrovellPluginUtil::wakeRadio() const
{
    sdk().wake();
}

QVariantMap VZTDrovellPluginUtil::watchkitRadioStateDictionary() const
{
    radio::RQAlertView::setSuppressingAlerts(false);
    wakeRadio();
    // The queued station goes first, as it is the one that `ensurePlaying` would switch to. Title
    // and artist are left out when there is no track, so a reader has to expect their absence.
    QVariantMap state{{"isPlaying", isPlaying()}, {"isSkippable", canSkip()},
        {"stationID", m_queuedStation.isEmpty() ? sdk().stationIdentifier() : m_queuedStation}};
    if (const auto track = sdk().currentTrack()) {
        state.insert("title", track->title);
        state.insert("artist", track->artist);
    }
    return state;
}

void VZTDrovellPluginUtil::remoteCommand(sys::nowPlaying::Command command)
{
    using enum sys::nowPlaying::Command;
    switch (command) {
    case Play: return ensurePlaying();
    case Pause:
    case Stop: return ensurePaused();
    case TogglePlayPause: return togglePlayPause();
    case NextTrack: return skipTrack();
    }
}

// An idle radio leaves the audio session alone. One that plays or tunes in gives up mixing, takes
// the queued station and pauses, so the next play starts on the new station.
void VZTDrovellPluginUtil::anotherStreamIsStarting()
{
    if (!isPlaying() && !sdk().wantsToPlay())
        return;
    VZTAudioHelper::disableMixingBackgroundAudio();
    switchToQueuedStation();
    ensurePaused();
}

std::shared_ptr<ui::ViewController> VZTDrovellPluginUtil::makeNowPlayingController()
{
    return make<DrovellNowPlayingViewController>(DrovellNowPlayingViewController::Form::Menu);
}

std::shared_ptr<ui::ViewController> VZTDrovellPluginUtil::makeNowPlayingCellController()
{
    return make<DrovellNowPlayingViewController>(DrovellNowPlayingViewController::Form::Cell);
}

// Called from each delegate method, and writes the whole information anew each time. Nothing is
// published before the first launch, so a track that merely shows does not claim the desktop's
// controls; with no track the information is cleared.
void VZTDrovellPluginUtil::updateNowPlayingInfo()
{
    if (!m_hasLaunchedRadioOnce)
        return;
    const auto track = sdk().currentTrack();
    if (!track)
        return sys::nowPlaying::setInfo(std::nullopt);

    sys::nowPlaying::Info info;
    info.title = track->title;
    info.artist = track->artist;
    info.album = track->album.isEmpty() ? stationName() : track->album;
    info.artwork = currentArtwork();
    // A stream has no end, so its duration is given as 0, whatever the package reports.
    info.duration = Seconds(track->isStream() ? 0 : currentTrackDuration());
    info.elapsed = Seconds(currentTrackTimeElapsed());
    info.isPlaying = isPlaying();
    info.canSkip = canSkip();
    sys::nowPlaying::setInfo(std::move(info));
}

bool VZTDrovellPluginUtil::itemBegins()
{
    // As the radio moves on to it while it plays or tunes in, or as Play starts one that only showed; not as it plays
    // on after a pause.
    const auto track = sdk().currentTrack();
    // The order of the conditions matters: `m_begunItem` changes only while the radio plays or
    // tunes in. If 5 began last and 7 shows while paused, the answer is false and 5 stays; Play
    // then gives true and stores 7; pausing and resuming 7 gives false.
    return track && (isPlaying() || isBusy()) && std::exchange(m_begunItem, track->item) != track->item;
}

// The flag holds only during the post, so an observer has to call `takeItemBeginning` from its
// handler. The first to call gets true and later ones false; the reset afterwards keeps an untaken
// beginning from leaking into later news.
void VZTDrovellPluginUtil::postTrackData(bool isCurrent, bool begins)
{
    m_beginningUntold = begins;
    notifications().post(kDrovellUtilUpdatedTrackData, nullptr, {{"CurrentTrack", isCurrent ? "YES" : "NO"}});
    m_beginningUntold = false;
}

void VZTDrovellPluginUtil::drovellSDKPlayStateChanged(radio::DrovellSDK&)
{
    updateNowPlayingInfo();
    notifications().post(kDrovellUtilUpdatedPlayState, shared(this));
    // An item that only showed, and that Play begins, is news of the current track as well.
    if (itemBegins())
        postTrackData(true, true);
}

void VZTDrovellPluginUtil::drovellSDKTrackChanged(radio::DrovellSDK&, bool isCurrent)
{
    updateNowPlayingInfo();
    // `itemBegins` is asked only for the current track, since asking marks the item as begun; news
    // of another track must not use that up.
    postTrackData(isCurrent, isCurrent && itemBegins());
}

void VZTDrovellPluginUtil::drovellSDKProgressChanged(radio::DrovellSDK&)
{
    updateNowPlayingInfo();
    notifications().post(kDrovellUtilUpdatedOnPlayProgressValue);
}

void VZTDrovellPluginUtil::drovellSDKArtChanged(radio::DrovellSDK&)
{
    updateNowPlayingInfo();
    // New art belongs to an item already announced, so it is posted as news of the current track
    // but not as a beginning.
    postTrackData(true, false);
}

} // namespace vzt
