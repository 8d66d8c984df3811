#pragma once

#include <QString>

// What another device and this application say to each other when one takes over from the other.

namespace vzt {

inline constexpr QLatin1String VZTHandoffTypeView("com.vztnews.VZTNews.view");
inline constexpr QLatin1String VZTHandoffTypeRadio("com.vztnews.VZTNews.radio");

/// In an activity's user info: the link to an article, or a push's payload.
inline constexpr QLatin1String VZTHandoffKeyArticleView("viewedArticle");
inline constexpr QLatin1String VZTHandoffKeyPushCategory("push_category");

/// In the standard defaults, until the top stories have opened the radio.
inline constexpr QLatin1String VZTHandoffKeyRadioOpenedFromHandoff("openedradiofromhandoff");

} // namespace vzt
