#pragma once

namespace vzt {

/// From either edge of the page to its headline, byline and lists of stories.
inline constexpr int kArticleTextMargin = 14;

} // namespace vzt
