/*
 * Gives colours as constant functions in two layers: first those that spell out their red, green
 * and blue, then names for a use that return one of the first. A change in the first layer
 * therefore reaches each use built on it, while a use can be pointed at another colour without
 * touching the palette. Being constexpr, the functions are also inline, so many sources can
 * include them. The few colours that have to be computed are declared at the end and defined in
 * Colors.cpp.
 */
#pragma once

#include <QColor>
#include <QString>

/// The application's palette. A text style's font goes by the same name in `fonts`. Safe on any thread.
namespace vzt::colors {

// clang-format off
constexpr QColor white() { return {255, 255, 255}; }
constexpr QColor black() { return {0, 0, 0}; }
// Black with no alpha, so giving it some through withAlpha makes a see-through black, not a white.
constexpr QColor clear() { return {0, 0, 0, 0}; }

constexpr QColor charcoal() { return {34, 34, 34}; }
// Also the ink of the rows and text lines in the light tutorial sketches, so a change for the
// screen background shows there too.
constexpr QColor bkgndLTBlue() { return {221, 230, 247}; }
// Four uses at the end return this blue. triangle, relatedTitle and the select all button repeat
// its numbers instead and would keep the old shade if it changed.
constexpr QColor mainDarkBlue() { return {47, 83, 144}; }
constexpr QColor hyperLinkLightBlue() { return {127, 163, 224}; }
constexpr QColor grey() { return {193, 193, 193}; }
// Very near to charcoal but separate: headline and bodyCopy return this one, storyTitle and
// featureTitle the other.
constexpr QColor darkGrey() { return {37, 37, 38}; }
constexpr QColor borderBlue() { return {188, 200, 219}; }
constexpr QColor alertRed() { return {197, 5, 18}; }
constexpr QColor navLightGrey() { return {225, 225, 225}; }
constexpr QColor GreenColor() { return {38, 139, 11}; }
// Five text styles below return it, the authors' line among them.
constexpr QColor MDGreyColor() { return {145, 145, 151}; }
constexpr QColor DRKGrey() { return {50, 50, 52}; }
// Colours the mark after a credited author. The line of user names takes twitterHandleColor for
// its mark instead.
constexpr QColor TwitterBlueColor() { return {60, 143, 201}; }
constexpr QColor alertCenterBeanCounter() { return {54, 104, 187}; }
constexpr QColor alertCenterSaved() { return {248, 200, 84}; }
constexpr QColor alertCenterFollowUp() { return {13, 199, 105}; }
// The same numbers as alertCenterBeanCounter, written out in both, so keeping the two alike means
// changing both.
constexpr QColor alertCenterNewsAlert() { return {54, 104, 187}; }
constexpr QColor alertCenterDate() { return {152, 152, 158}; }
constexpr QColor liveLabel() { return {226, 57, 18}; }
constexpr QColor linearLiveLabel() { return {71, 118, 197}; }
// Matches liveLabel by its numbers only; neither follows the other.
constexpr QColor liveBreakingSeperator() { return {226, 57, 18}; }
constexpr QColor developingSeperator() { return {27, 118, 199}; }
constexpr QColor unreadBlue() { return {8, 104, 225}; }
constexpr QColor timestampBlue() { return {119, 150, 201}; }
constexpr QColor MDGreen() { return {116, 182, 83}; }
constexpr QColor LTGreen() { return {217, 235, 208}; }
constexpr QColor slideshowShortTitle() { return {93, 142, 208}; }
constexpr QColor alertCenterBadge() { return {255, 255, 255}; }
constexpr QColor triangle() { return {47, 83, 144}; }
constexpr QColor videoCTAWatchAndRead() { return {31, 95, 254}; }
constexpr QColor dailyRewindRule() { return {50, 50, 52}; }
constexpr QColor relatedTitle() { return {47, 83, 144}; }
constexpr QColor relatedAuthor() { return {152, 152, 158}; }
// Also the ink on the dark home sketch, where it has to differ from the charcoal ground for the
// rows to be seen.
constexpr QColor dailyRewindBackgroundColor() { return {65, 65, 65}; }
constexpr QColor alertCenterSeperatorColor() { return {241, 243, 247}; }
constexpr QColor alertCenterEmptyScreenTextColor() { return {200, 200, 200}; }
constexpr QColor alertCenterHeaderTextColor() { return {153, 153, 153}; }
// Equal to alertCenterSeperatorColor, so a separator drawn on this ground would not show.
constexpr QColor alertCenterHeaderBackgroundColor() { return {241, 243, 247}; }
constexpr QColor alertCenterButtomBarSelectAllButtonColor() { return {47, 83, 144}; }
constexpr QColor alertCenterButtomBarDeleteButtonColor() { return {197, 26, 27}; }
constexpr QColor alertCenterButtomBarMarkReadButtonColor() { return {50, 50, 52}; }
constexpr QColor alertCenterButtomBarSeperatorColor() { return {193, 193, 193}; }
constexpr QColor sharethroughAdBackgroundColor() { return {248, 250, 255}; }
constexpr QColor sharethroughSponsoredByColor() { return {104, 172, 140}; }
constexpr QColor watchAppTopStoriesColor() { return {93, 142, 208}; }
constexpr QColor watchAppBestReadsColor() { return {116, 182, 83}; }
constexpr QColor watchAppDailyRewindColor() { return {195, 34, 13}; }
constexpr QColor watchAppTimestampColor() { return {124, 154, 202}; }

// Uses of the colours above.
constexpr QColor screenBackgroundColor() { return bkgndLTBlue(); }
constexpr QColor twitterHandleColor() { return MDGreen(); }
constexpr QColor photoCredit() { return white(); }
constexpr QColor videoTitle() { return white(); }
constexpr QColor videoTitleUpNext() { return white(); }
constexpr QColor videoTime() { return white(); }
constexpr QColor upNext() { return white(); }
constexpr QColor alertCenterActionButton() { return white(); }
constexpr QColor breakingLabel() { return white(); }
constexpr QColor topStoryTitle() { return darkGrey(); }
constexpr QColor headline() { return darkGrey(); }
constexpr QColor bodyCopy() { return darkGrey(); }
constexpr QColor alertCenterDescription() { return darkGrey(); }
constexpr QColor headlineSelected() { return MDGreyColor(); }
constexpr QColor date() { return MDGreyColor(); }
constexpr QColor authors() { return MDGreyColor(); }
constexpr QColor eveningEdition() { return MDGreyColor(); }
constexpr QColor radioTitle() { return MDGreyColor(); }
// Colours the titles of the tutorial pages too, where it is paired with the eveningEdition font.
constexpr QColor titleHeader() { return mainDarkBlue(); }
constexpr QColor navHeader() { return mainDarkBlue(); }
constexpr QColor watchMorevideo() { return mainDarkBlue(); }
constexpr QColor barButtonItem() { return mainDarkBlue(); }
constexpr QColor storyDate() { return timestampBlue(); }
constexpr QColor storyTitle() { return charcoal(); }
constexpr QColor featureTitle() { return charcoal(); }
constexpr QColor breakingTitle() { return charcoal(); }
constexpr QColor slideshowKicker() { return charcoal(); }
constexpr QColor videoCTATitle() { return charcoal(); }
constexpr QColor nowPlaying() { return navLightGrey(); }
constexpr QColor tutorialBar() { return borderBlue(); }
// clang-format on

/// A grey from 0 for black to 1 for white. Both arguments are cut to that range.
QColor withWhite(qreal level, qreal alpha = 1);
// Replaces the alpha and does not multiply it: 0.5 applied twice is still 0.5. Values outside 0 to
// 1 are cut, and the colour is passed by value, so the caller's own stays as it was.
QColor withAlpha(QColor color, qreal alpha);

/// Fairly bright and saturated.
QColor randomColor();
/// The colour of one of our programmes, whatever the case of its name; black for any other name.
QColor showColorForShowName(const QString& name);

} // namespace vzt::colors
