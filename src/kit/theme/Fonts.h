/*
 * Declares fonts in three layers: lookups from a font key and a style to a face name, functions
 * that make a font of a given size, and named text styles that fix both face and size. The styles
 * call only functions that take nothing but a size, so no font key passes through them. The face
 * names have to be registered before a font is asked for. A static initializer does that ahead of
 * `main`, but C++ does not order initializers between source files, so another one must not count
 * on it.
 */
#pragma once

#include "platform/ui/text/Font.h"

/// The application's type. A text style's colour goes by the same name in `colors`. Safe on any thread.
namespace vzt::fonts {

/// Families for `ui::Font::inFamily` and for HTML.
inline constexpr const char* kHouseFamily = "Proxima Nova";
inline constexpr const char* kDyslexicFamily = "Open Dyslexic";

/// Puts the installed fonts behind our face names. It has run by the time `main` starts.
void registerFaces();

// Face names by font key and style. What is not in the map gives an empty name, and so a null font.

QString defaultFontName();
// Returned by value. QHash shares its data until someone writes to it, so the copy is cheap and
// changing it leaves other holders alone.
QHash<QString, QString> vztFontMapForFontKey(const QString& fontKey);
// Both parameters are strings, key first and style second. Swapped arguments still compile, and a
// pair that is not in the map gives an empty name and so a null font.
QString vztFontNameForFontKey(const QString& fontKey, const QString& style);
QString vztFontNameForStyle(const QString& style);

// A call that leaves out `fontKey` runs `defaultFontName()` at that moment, not once at start-up.
ui::Font vztFontOfSize(qreal size, const QString& fontKey = defaultFontName());
// The only one of these five without a default key, so a call with just a size does not compile.
ui::Font lightVZTFontOfSize(qreal size, const QString& fontKey);
ui::Font italicVZTFontOfSize(qreal size, const QString& fontKey = defaultFontName());
ui::Font boldVZTFontOfSize(qreal size, const QString& fontKey = defaultFontName());
ui::Font boldItalicVZTFontOfSize(qreal size, const QString& fontKey = defaultFontName());
// The two interface fonts take no key, so a caller cannot choose one for them.
ui::Font vztInterfaceFontOfSize(qreal size);
ui::Font boldVZTInterfaceFontOfSize(qreal size);

// From here on the function itself names the face and the caller gives only the size.
ui::Font proximaNovaFontOfSize(qreal size);
ui::Font proximaNovaLightFontOfSize(qreal size);
ui::Font proximaNovaItalicFontOfSize(qreal size);
ui::Font proximaNovaSemiBoldFontOfSize(qreal size);
ui::Font proximaNovaBoldFontOfSize(qreal size);
ui::Font proximaNovaBoldItalicFontOfSize(qreal size);
ui::Font vztModernBoldFontOfSize(qreal size);
/// Draws `VZTDateFormatTwitterGlyph` as the social mark and `VZTDateFormatClockGlyph` as a clock.
ui::Font socialFontOfSize(qreal size);

// Text styles. None follows the reader's story font size.

// clang-format off
inline ui::Font storyTitle() { return proximaNovaSemiBoldFontOfSize(20); }
inline ui::Font showName() { return proximaNovaBoldFontOfSize(12); }
inline ui::Font date() { return proximaNovaFontOfSize(12); }
inline ui::Font authors() { return proximaNovaFontOfSize(11); }
// The same font and size that `timeAgoForDate` uses for its clock, though that one has its own
// constant and does not follow a change here.
inline ui::Font twitter() { return socialFontOfSize(12); }
inline ui::Font twitterBestReads() { return socialFontOfSize(18); }
inline ui::Font bodyCopy() { return proximaNovaFontOfSize(16); }
// `VZTAppAppearance::setup` gives this font to the titles of navigation bars too, so a change here
// shows there as well.
inline ui::Font featureTitle() { return vztModernBoldFontOfSize(16); }
inline ui::Font smallFeatureTitle() { return vztModernBoldFontOfSize(14); }
inline ui::Font photoCredit() { return proximaNovaFontOfSize(9); }
inline ui::Font topStoryTitle() { return proximaNovaFontOfSize(18); }
inline ui::Font headline() { return proximaNovaFontOfSize(17); }
inline ui::Font boldHeadline() { return proximaNovaBoldFontOfSize(17); }
inline ui::Font titleHeader() { return proximaNovaFontOfSize(17); }
// The usual text font of `timeAgoForDate`. The glyph beside that text has its own size of 12, so
// change both to keep them level.
inline ui::Font storyDate() { return proximaNovaFontOfSize(12); }
inline ui::Font navHeader() { return proximaNovaFontOfSize(18); }
// Every `KPSectionView` starts with this font, taken when the view is constructed.
// `setSectionTextFont` replaces it for one view.
inline ui::Font navSegmentedButton() { return proximaNovaFontOfSize(14); }
inline ui::Font videoTitle() { return proximaNovaFontOfSize(13); }
inline ui::Font videoTitleUpNext() { return proximaNovaBoldFontOfSize(13); }
inline ui::Font watchMoreVideo() { return proximaNovaBoldFontOfSize(16); }
inline ui::Font videoTime() { return proximaNovaFontOfSize(12); }
inline ui::Font upNext() { return proximaNovaFontOfSize(10); }
inline ui::Font alertCenterCounter() { return vztModernBoldFontOfSize(16); }
inline ui::Font alertCenterDescription() { return proximaNovaBoldFontOfSize(14); }
inline ui::Font alertCenterDate() { return proximaNovaFontOfSize(12); }
inline ui::Font alertCenterActionButton() { return proximaNovaFontOfSize(16); }
inline ui::Font alertCenterBeanCounter() { return proximaNovaBoldFontOfSize(14); }
inline ui::Font breakingTitle() { return proximaNovaFontOfSize(14); }
inline ui::Font breakingLabel() { return proximaNovaSemiBoldFontOfSize(11); }
// Equal to `breakingLabel` for now, but a style of its own, so either can change without the
// other.
inline ui::Font liveLabel() { return proximaNovaSemiBoldFontOfSize(11); }
inline ui::Font queuedVideoTitle() { return proximaNovaSemiBoldFontOfSize(13); }
inline ui::Font nowPlayingLabel() { return proximaNovaBoldFontOfSize(12); }
inline ui::Font slideshowShortTitle() { return proximaNovaBoldFontOfSize(14); }
inline ui::Font twitterHandleBestReads() { return proximaNovaFontOfSize(14); }
inline ui::Font barButtonItem() { return proximaNovaFontOfSize(16); }
inline ui::Font slideshowKicker() { return proximaNovaFontOfSize(12); }
inline ui::Font settingsButtons() { return proximaNovaFontOfSize(18); }
inline ui::Font settingsLabel() { return proximaNovaBoldFontOfSize(14); }
inline ui::Font alertCenterBadge() { return proximaNovaFontOfSize(12); }
inline ui::Font eveningEdition() { return vztModernBoldFontOfSize(24); }
inline ui::Font radioTitle() { return vztModernBoldFontOfSize(14); }
inline ui::Font nowPlaying() { return vztModernBoldFontOfSize(12); }
inline ui::Font videoCTAWatchAndRead() { return proximaNovaBoldFontOfSize(11); }
inline ui::Font videoCTATitle() { return proximaNovaBoldFontOfSize(14); }
inline ui::Font dailyRewindHeaderTitle() { return proximaNovaBoldFontOfSize(19); }
inline ui::Font doneButtonTitle() { return proximaNovaFontOfSize(13); }
inline ui::Font liveBlogContent() { return proximaNovaFontOfSize(15); }
inline ui::Font weekendPlaylistContent() { return proximaNovaFontOfSize(14); }
inline ui::Font liveBlogUpdatesButton() { return proximaNovaFontOfSize(15); }
inline ui::Font persistentLiveVideoTitleFont() { return proximaNovaFontOfSize(11); }
inline ui::Font persistentLiveVideoDescriptionFont() { return proximaNovaFontOfSize(12); }
inline ui::Font bestReadsMainFeatureTitleFont() { return proximaNovaFontOfSize(18); }
inline ui::Font bestReadsOtherFeatureTitleFont() { return proximaNovaFontOfSize(16); }
inline ui::Font bigStoryTitleFont() { return proximaNovaFontOfSize(18); }
inline ui::Font bigStoryShortDescriptionFont() { return proximaNovaFontOfSize(14); }
inline ui::Font bigStoryChannelTitleFont() { return proximaNovaFontOfSize(18); }
inline ui::Font bigStoryChannelShortDescriptionFont() { return proximaNovaFontOfSize(12); }
inline ui::Font bigStoryImageLabelFont() { return proximaNovaFontOfSize(13); }
inline ui::Font bigStoryCollectionTitleFont() { return proximaNovaBoldFontOfSize(20); }
inline ui::Font persistentLiveAudioTitleFont() { return proximaNovaFontOfSize(12); }
inline ui::Font alertCenterReadHeadlineFont() { return proximaNovaLightFontOfSize(17); }
// The same size as `alertCenterReadHeadlineFont`, so only the weight tells unread from read. With
// unequal sizes a headline would also change its height.
inline ui::Font alertCenterUnreadHeadlineFont() { return proximaNovaBoldFontOfSize(17); }
inline ui::Font alertCenterEmptyScreenFont() { return proximaNovaFontOfSize(14); }
inline ui::Font alertBottomBarButtonFont() { return proximaNovaFontOfSize(14); }
// clang-format on

} // namespace vzt::fonts
