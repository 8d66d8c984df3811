/*
 * Defines the names under which the radio's notifications are posted and observed, as constants
 * with no logic or state of their own. A poster and a listener meet through the text alone, so
 * both should use the constant: a misspelt constant does not compile, while a misspelt literal
 * simply matches nothing. Apart from kNotifyCacheImageReady, whose text lacks both the prefix and
 * the leading k, each text is "Drovpod " followed by the constant's own identifier.
 */
#pragma once

#include <QString>

/// The radio's notifications. Who posts one says what its user info holds. Most calls to the service end in one of a
/// Success and Failure pair.
namespace vzt::radio {

// Account, session start and settings
inline constexpr QLatin1String kNotifyWSTokenFetchSuccess("Drovpod kNotifyWSTokenFetchSuccess");
// Being inline, the constant is one object shared by the source files that include this header.
// Being constexpr, it is ready before any dynamic initialisation runs, so static objects can use
// it in their constructors.
inline constexpr QLatin1String kNotifyWSTokenFetchFailure("Drovpod kNotifyWSTokenFetchFailure");
// A further outcome beside the pair. Its text begins with the whole text of
// kNotifyWSTokenFetchFailure, so names have to be compared in full: a test for the beginning would
// take this one for the plain failure.
inline constexpr QLatin1String kNotifyWSTokenFetchFailureNetwork("Drovpod kNotifyWSTokenFetchFailureNetwork");
// Sign-in has one name for success but four for failure: the plain one and those ending in
// Revoked, Credentials and Network. Code that must react to any failed sign-in has to consider all
// four.
inline constexpr QLatin1String kNotifySigninSuccess("Drovpod kNotifySigninSuccess");
inline constexpr QLatin1String kNotifySigninFailure("Drovpod kNotifySigninFailure");
inline constexpr QLatin1String kNotifySigninFailureRevoked("Drovpod kNotifySigninFailureRevoked");
inline constexpr QLatin1String kNotifySigninFailureCredentials("Drovpod kNotifySigninFailureCredentials");
inline constexpr QLatin1String kNotifySigninFailureNetwork("Drovpod kNotifySigninFailureNetwork");
// A pair separate from kNotifySigninSuccess and kNotifySigninFailure, with different texts.
// Listening for one pair does not cover the other.
inline constexpr QLatin1String kNotifySigninSocialNetworkSuccess("Drovpod kNotifySigninSocialNetworkSuccess");
inline constexpr QLatin1String kNotifySigninSocialNetworkFailure("Drovpod kNotifySigninSocialNetworkFailure");
// Not to be confused with kNotifySigninFailureRevoked. This name stands alone, without a Success
// or Failure twin.
inline constexpr QLatin1String kNotifyAccountRevoked("Drovpod kNotifyAccountRevoked");
inline constexpr QLatin1String kNotifyPairSocialNetworkSuccess("Drovpod kNotifyPairSocialNetworkSuccess");
inline constexpr QLatin1String kNotifyPairSocialNetworkFailure("Drovpod kNotifyPairSocialNetworkFailure");
// Only the declaration is broken over two lines. The literal stays in one piece, so a text search
// for the full name still finds it.
inline constexpr QLatin1String kNotifyCheckPairingForSocialNetworkSuccess(
    "Drovpod kNotifyCheckPairingForSocialNetworkSuccess");
inline constexpr QLatin1String kNotifyCheckPairingForSocialNetworkFailure(
    "Drovpod kNotifyCheckPairingForSocialNetworkFailure");
inline constexpr QLatin1String kNotifySignUpSuccess("Drovpod kNotifySignUpSuccess");
inline constexpr QLatin1String kNotifySignUpFailure("Drovpod kNotifySignUpFailure");
// Reports a change and not the outcome of a call. None of the names in this header that end in
// Changed has a Failure twin.
inline constexpr QLatin1String kNotifyUserDataChanged("Drovpod kNotifyUserDataChanged");
inline constexpr QLatin1String kNotifyAccountResetSuccess("Drovpod kNotifyAccountResetSuccess");
inline constexpr QLatin1String kNotifyAccountResetFailure("Drovpod kNotifyAccountResetFailure");
inline constexpr QLatin1String kNotifyFetchSettingsSuccess("Drovpod kNotifyFetchSettingsSuccess");
inline constexpr QLatin1String kNotifyFetchSettingsFailure("Drovpod kNotifyFetchSettingsFailure");
// The spelling follows no single scheme: the settings pair above has Fetch in its name, while this
// pair and the next begin with the subject. Look a name up instead of assembling it from parts.
inline constexpr QLatin1String kNotifyUserPolicySuccess("Drovpod kNotifyUserPolicySuccess");
inline constexpr QLatin1String kNotifyUserPolicyFailure("Drovpod kNotifyUserPolicyFailure");
inline constexpr QLatin1String kNotifyUserContentSuccess("Drovpod kNotifyUserContentSuccess");
inline constexpr QLatin1String kNotifyUserContentFailure("Drovpod kNotifyUserContentFailure");
inline constexpr QLatin1String kNotifyFetchAccountFlagsSuccess("Drovpod kNotifyFetchAccountFlagsSuccess");
inline constexpr QLatin1String kNotifyFetchAccountFlagsFailure("Drovpod kNotifyFetchAccountFlagsFailure");
inline constexpr QLatin1String kNotifySetExplicitSuccess("Drovpod kNotifySetExplicitSuccess");
inline constexpr QLatin1String kNotifySetExplicitFailure("Drovpod kNotifySetExplicitFailure");
// The short form is part of the text too. Renaming the constant without its literal would break
// the rule that the two agree.
inline constexpr QLatin1String kNotifySvcResetPasswordSuccess("Drovpod kNotifySvcResetPasswordSuccess");
inline constexpr QLatin1String kNotifySvcResetPasswordFailure("Drovpod kNotifySvcResetPasswordFailure");
inline constexpr QLatin1String kNotifyFetchCaptchaSuccess("Drovpod kNotifyFetchCaptchaSuccess");
inline constexpr QLatin1String kNotifyFetchCaptchaFailure("Drovpod kNotifyFetchCaptchaFailure");

// Catalogue information
inline constexpr QLatin1String kNotifyTrackInfoSuccess("Drovpod kNotifyTrackInfoSuccess");
inline constexpr QLatin1String kNotifyTrackInfoFailure("Drovpod kNotifyTrackInfoFailure");
// A third name beside the Success and Failure pair. Tracks, albums and artists have one, but
// stations and playlists below have only the pair, so code that handles these kinds alike cannot
// count on a Ready name for each.
inline constexpr QLatin1String kNotifyTrackInfoReady("Drovpod kNotifyTrackInfoReady");
inline constexpr QLatin1String kNotifyAlbumInfoSuccess("Drovpod kNotifyAlbumInfoSuccess");
inline constexpr QLatin1String kNotifyAlbumInfoFailure("Drovpod kNotifyAlbumInfoFailure");
inline constexpr QLatin1String kNotifyAlbumInfoReady("Drovpod kNotifyAlbumInfoReady");
inline constexpr QLatin1String kNotifyArtistInfoSuccess("Drovpod kNotifyArtistInfoSuccess");
inline constexpr QLatin1String kNotifyArtistInfoFailure("Drovpod kNotifyArtistInfoFailure");
inline constexpr QLatin1String kNotifyArtistInfoReady("Drovpod kNotifyArtistInfoReady");
inline constexpr QLatin1String kNotifyStationInfoSuccess("Drovpod kNotifyStationInfoSuccess");
inline constexpr QLatin1String kNotifyStationInfoFailure("Drovpod kNotifyStationInfoFailure");
inline constexpr QLatin1String kNotifyPlaylistInfoSuccess("Drovpod kNotifyPlaylistInfoSuccess");
inline constexpr QLatin1String kNotifyPlaylistInfoFailure("Drovpod kNotifyPlaylistInfoFailure");
// The two rating lists have a Ready name but no Failure twin. Code that waits for one of them
// finds no name here that would end the wait after an error.
inline constexpr QLatin1String kNotifyStationTrackRatingsReady("Drovpod kNotifyStationTrackRatingsReady");
inline constexpr QLatin1String kNotifyStationArtistRatingsReady("Drovpod kNotifyStationArtistRatingsReady");
// Singular, unlike the Ratings in the two names above, and without Station. The two kinds are
// easily mixed up, and the compiler accepts either.
inline constexpr QLatin1String kNotifyTrackRatingChanged("Drovpod kNotifyTrackRatingChanged");
inline constexpr QLatin1String kNotifyArtistRatingChanged("Drovpod kNotifyArtistRatingChanged");
// Stands alone, and its ending does not say whether it reports a success.
inline constexpr QLatin1String kNotifyUrlAliasForStation("Drovpod kNotifyUrlAliasForStation");
inline constexpr QLatin1String kNotifyFetchTalkStationDefinitionSuccess(
    "Drovpod kNotifyFetchTalkStationDefinitionSuccess");
inline constexpr QLatin1String kNotifyFetchTalkStationDefinitionFailure(
    "Drovpod kNotifyFetchTalkStationDefinitionFailure");
// Fetching and saving a definition have separate pairs that differ only in the verb. A mix-up
// compiles and leaves the listener waiting for a name that belongs to the other operation.
inline constexpr QLatin1String kNotifySaveTalkStationDefinitionSuccess(
    "Drovpod kNotifySaveTalkStationDefinitionSuccess");
inline constexpr QLatin1String kNotifySaveTalkStationDefinitionFailure(
    "Drovpod kNotifySaveTalkStationDefinitionFailure");
inline constexpr QLatin1String kNotifyFetchStationTagCloudSuccess("Drovpod kNotifyFetchStationTagCloudSuccess");
inline constexpr QLatin1String kNotifyFetchStationTagCloudFailure("Drovpod kNotifyFetchStationTagCloudFailure");
inline constexpr QLatin1String kNotifyFetchActivitiesSuccess("Drovpod kNotifyFetchActivitiesSuccess");
inline constexpr QLatin1String kNotifyFetchActivitiesFailure("Drovpod kNotifyFetchActivitiesFailure");
inline constexpr QLatin1String kNotifyFetchFavoriteSongsSuccess("Drovpod kNotifyFetchFavoriteSongsSuccess");
inline constexpr QLatin1String kNotifyFetchFavoriteSongsFailure("Drovpod kNotifyFetchFavoriteSongsFailure");
// A complete pair despite the short stem. The texts are equally short, so a search for a longer
// word will not find them.
inline constexpr QLatin1String kNotifyPlsSuccess("Drovpod kNotifyPlsSuccess");
inline constexpr QLatin1String kNotifyPlsFailure("Drovpod kNotifyPlsFailure");
inline constexpr QLatin1String kNotifyFetchPreviewSuccess("Drovpod kNotifyFetchPreviewSuccess");
inline constexpr QLatin1String kNotifyFetchPreviewFailure("Drovpod kNotifyFetchPreviewFailure");

// Images
inline constexpr QLatin1String kNotifyCacheImageReady("NotifyCacheImageReady");
// From here on the prefix is back. Code that selects notifications by the "Drovpod " prefix would
// pass over kNotifyCacheImageReady just above.
inline constexpr QLatin1String kNotifyArtistUrlImageReady("Drovpod kNotifyArtistUrlImageReady");
inline constexpr QLatin1String kNotifyFacebookImageReady("Drovpod kNotifyFacebookImageReady");
inline constexpr QLatin1String kNotifyArbitraryImageReady("Drovpod kNotifyArbitraryImageReady");
// Fetching and uploading have full pairs, in contrast to the Ready names above, which have no
// Failure twin.
inline constexpr QLatin1String kNotifyFetchImageSuccess("Drovpod kNotifyFetchImageSuccess");
inline constexpr QLatin1String kNotifyFetchImageFailure("Drovpod kNotifyFetchImageFailure");
inline constexpr QLatin1String kNotifyUploadImageSuccess("Drovpod kNotifyUploadImageSuccess");
inline constexpr QLatin1String kNotifyUploadImageFailure("Drovpod kNotifyUploadImageFailure");

// Playback and playback sessions
inline constexpr QLatin1String kNotifyTrackDataReady("Drovpod kNotifyTrackDataReady");
// The text differs from that of kNotifyTrackDataReady in the middle, so neither is the beginning
// of the other, but both end alike. A test for the ending would confuse them.
inline constexpr QLatin1String kNotifyOnDeckTrackDataReady("Drovpod kNotifyOnDeckTrackDataReady");
inline constexpr QLatin1String kNotifyPlayStateChanged("Drovpod kNotifyPlayStateChanged");
// The stream player reports its own progress under kRQAudioPlayerProgressNotification, a separate
// constant. Choose the one that the intended poster uses.
inline constexpr QLatin1String kNotifyPlayProgressChanged("Drovpod kNotifyPlayProgressChanged");
inline constexpr QLatin1String kNotifyPlayerBusyIndicator("Drovpod kNotifyPlayerBusyIndicator");
inline constexpr QLatin1String kNotifyNewStationStarted("Drovpod kNotifyNewStationStarted");
inline constexpr QLatin1String kNotifyNewPlaylistStarted("Drovpod kNotifyNewPlaylistStarted");
inline constexpr QLatin1String kNotifyPlaylistTypeChanged("Drovpod kNotifyPlaylistTypeChanged");
inline constexpr QLatin1String kNotifyPlayerStopped("Drovpod kNotifyPlayerStopped");
// This name and the next differ only in Next and Prev, so the direction is carried by the name
// itself. A listener for both directions needs both.
inline constexpr QLatin1String kNotifyPrepareNextTrack("Drovpod kNotifyPrepareNextTrack");
inline constexpr QLatin1String kNotifyPreparePrevTrack("Drovpod kNotifyPreparePrevTrack");
inline constexpr QLatin1String kNotifyNewTrackRequested("Drovpod kNotifyNewTrackRequested");
inline constexpr QLatin1String kNotifyNewTrackWillStart("Drovpod kNotifyNewTrackWillStart");
// Separate from kRQAudioPlayerBufferUnderrun, which the stream player reports when it runs out of
// buffers while playing.
inline constexpr QLatin1String kNotifyBufferUnderrun("Drovpod kNotifyBufferUnderrun");
// Begins with the whole text of kNotifyBufferUnderrun, so only a full comparison tells the two
// apart.
inline constexpr QLatin1String kNotifyBufferUnderrunExpired("Drovpod kNotifyBufferUnderrunExpired");
inline constexpr QLatin1String kNotifyOnDemandUrlSuccess("Drovpod kNotifyOnDemandUrlSuccess");
inline constexpr QLatin1String kNotifyOnDemandUrlFailure("Drovpod kNotifyOnDemandUrlFailure");
// Next and Peek have a pair each, which makes four outcomes. The name alone tells which of the two
// requests has ended.
inline constexpr QLatin1String kNotifyNextStationTrackSuccess("Drovpod kNotifyNextStationTrackSuccess");
inline constexpr QLatin1String kNotifyNextStationTrackFailure("Drovpod kNotifyNextStationTrackFailure");
inline constexpr QLatin1String kNotifyPeekStationTrackSuccess("Drovpod kNotifyPeekStationTrackSuccess");
inline constexpr QLatin1String kNotifyPeekStationTrackFailure("Drovpod kNotifyPeekStationTrackFailure");
// The only session name here without a pair. Ping, pause and resume below have a Success and a
// Failure each.
inline constexpr QLatin1String kNotifySessionStopped("Drovpod kNotifySessionStopped");
inline constexpr QLatin1String kNotifyPingSessionSuccess("Drovpod kNotifyPingSessionSuccess");
inline constexpr QLatin1String kNotifyPingSessionFailure("Drovpod kNotifyPingSessionFailure");
// Pause and resume do not share a failure name, so a listener can tell which of them failed
// without looking at the user info.
inline constexpr QLatin1String kNotifyPauseSessionSuccess("Drovpod kNotifyPauseSessionSuccess");
inline constexpr QLatin1String kNotifyPauseSessionFailure("Drovpod kNotifyPauseSessionFailure");
inline constexpr QLatin1String kNotifyResumeSessionSuccess("Drovpod kNotifyResumeSessionSuccess");
inline constexpr QLatin1String kNotifyResumeSessionFailure("Drovpod kNotifyResumeSessionFailure");
inline constexpr QLatin1String kNotifyVastAdReceived("Drovpod kNotifyVastAdReceived");
inline constexpr QLatin1String kNotifyShowAppRating("Drovpod kNotifyShowAppRating");

// Library, lists and local data
inline constexpr QLatin1String kNotifyStationListingChanged("Drovpod kNotifyStationListingChanged");
inline constexpr QLatin1String kNotifyCreateSearchStationSuccess("Drovpod kNotifyCreateSearchStationSuccess");
inline constexpr QLatin1String kNotifyCreateSearchStationFailure("Drovpod kNotifyCreateSearchStationFailure");
inline constexpr QLatin1String kNotifySaveStationSuccess("Drovpod kNotifySaveStationSuccess");
inline constexpr QLatin1String kNotifySaveStationFailure("Drovpod kNotifySaveStationFailure");
// The stem extends that of kNotifySaveStationSuccess, but the texts part before the ending, so
// neither is the beginning of the other.
inline constexpr QLatin1String kNotifySaveStationSlidersSuccess("Drovpod kNotifySaveStationSlidersSuccess");
inline constexpr QLatin1String kNotifySaveStationSlidersFailure("Drovpod kNotifySaveStationSlidersFailure");
inline constexpr QLatin1String kNotifySavePlaylistSuccess("Drovpod kNotifySavePlaylistSuccess");
inline constexpr QLatin1String kNotifySavePlaylistFailure("Drovpod kNotifySavePlaylistFailure");
inline constexpr QLatin1String kNotifyReorderFavoritesSuccess("Drovpod kNotifyReorderFavoritesSuccess");
inline constexpr QLatin1String kNotifyReorderFavoritesFailure("Drovpod kNotifyReorderFavoritesFailure");
// Here the good outcome has no Success ending; only the failure is marked. The same holds for the
// playlists and the cached items below. The plain text is thus the beginning of the failure's
// text, and a test for the beginning would take a failure for a list that has arrived.
inline constexpr QLatin1String kNotifyPostCachedStationsList("Drovpod kNotifyPostCachedStationsList");
inline constexpr QLatin1String kNotifyPostCachedStationsListFailure("Drovpod kNotifyPostCachedStationsListFailure");
inline constexpr QLatin1String kNotifyPostCachedPlaylistsList("Drovpod kNotifyPostCachedPlaylistsList");
inline constexpr QLatin1String kNotifyPostCachedPlaylistsListFailure("Drovpod kNotifyPostCachedPlaylistsListFailure");
inline constexpr QLatin1String kNotifyFetchCachedItemsList("Drovpod kNotifyFetchCachedItemsList");
inline constexpr QLatin1String kNotifyFetchCachedItemsListFailure("Drovpod kNotifyFetchCachedItemsListFailure");
inline constexpr QLatin1String kNotifyRecentSearchesChanged("Drovpod kNotifyRecentSearchesChanged");
inline constexpr QLatin1String kNotifyHistoryChanged("Drovpod kNotifyHistoryChanged");
// The word inside the name differs from the prefix of the text. Both spellings belong to the
// string and have to stay as they are for listeners to match.
inline constexpr QLatin1String kNotifyDrovellDatabaseCleared("Drovpod kNotifyDrovellDatabaseCleared");

// Search
inline constexpr QLatin1String kNotifyFullSearchSuccess("Drovpod kNotifyFullSearchSuccess");
inline constexpr QLatin1String kNotifyFullSearchFailure("Drovpod kNotifyFullSearchFailure");
// Full, incremental and suggestion searches have a pair each, so the outcome of one kind is not
// mistaken for that of another. A listener that serves all three needs six names.
inline constexpr QLatin1String kNotifyIncrementalSearchSuccess("Drovpod kNotifyIncrementalSearchSuccess");
inline constexpr QLatin1String kNotifyIncrementalSearchFailure("Drovpod kNotifyIncrementalSearchFailure");
inline constexpr QLatin1String kNotifySuggestionsSearchSuccess("Drovpod kNotifySuggestionsSearchSuccess");
inline constexpr QLatin1String kNotifySuggestionsSearchFailure("Drovpod kNotifySuggestionsSearchFailure");

// Service state and other
inline constexpr QLatin1String kNotifySiteDegraded("Drovpod kNotifySiteDegraded");
// The counterpart of kNotifySiteDegraded. The two mark opposite changes of state, not the outcome
// of a call, so code that shows the state has to follow both.
inline constexpr QLatin1String kNotifySiteRecovered("Drovpod kNotifySiteRecovered");
inline constexpr QLatin1String kNotifySendBulkBeaconSuccess("Drovpod kNotifySendBulkBeaconSuccess");
inline constexpr QLatin1String kNotifySendBulkBeaconFailure("Drovpod kNotifySendBulkBeaconFailure");
// Neither this name nor the next has a Success or Failure ending. Code that sorts notifications by
// their ending has to treat them separately.
inline constexpr QLatin1String kNotifySocialNetworkAccountStatus("Drovpod kNotifySocialNetworkAccountStatus");
inline constexpr QLatin1String kNotifySocialNetworkMessage("Drovpod kNotifySocialNetworkMessage");
// A new name should keep to the same form, prefix and identifier, and its text must differ from
// the others. Two constants with equal text would compile without complaint and be one and the
// same notification to anyone comparing names.
inline constexpr QLatin1String kNotifyThemeChanged("Drovpod kNotifyThemeChanged");

} // namespace vzt::radio
