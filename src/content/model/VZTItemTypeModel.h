/*
 * Pairs the content type words, kept as constants, with a lookup that turns such a word into the
 * item kind used to choose cells and presenters.
 */
#pragma once

#include <QString>

namespace vzt {

inline constexpr QLatin1String VZTContentTypeStoryIdentifier("story");
inline constexpr QLatin1String VZTContentTypeVideoIdentifier("video");
inline constexpr QLatin1String VZTContentTypeLiveVideoIdentifier("livevideo");
inline constexpr QLatin1String VZTContentTypeURLIdentifier("url");
// The word itself is "category", so code that compares or sends a content type has to use this
// constant and not the text "section".
inline constexpr QLatin1String VZTContentTypeSectionIdentifier("category");
inline constexpr QLatin1String VZTContentTypeShowIdentifier("show");
inline constexpr QLatin1String VZTContentTypeSlideshowIdentifier("slideshow");
inline constexpr QLatin1String VZTContentTypeImageIdentifier("image");
inline constexpr QLatin1String VZTContentTypeEmbeddedIdentifier("embedded");
inline constexpr QLatin1String VZTContentTypeBlogEntryIdentifier("blogentry");
inline constexpr QLatin1String VZTContentTypeWireStoryIdentifier("wirestory");
// The same word as VZTContentTypeVideoIdentifier, so a content type of "video" matches both
// constants and a comparison can't tell them apart.
inline constexpr QLatin1String VZTContentTypeVideoStoryIdentifier("video");
inline constexpr QLatin1String VZTContentTypeBigStoryIdentifier("collection");
inline constexpr QLatin1String VZTContentTypeLiveLinearVideoIdentifier("video-livelinear");

/// The kind of an item, by which screens choose its cell and its presenter.
enum class VZTItemType { Article = 0, Slideshow = 1, Video = 2, Image = 3, Embedded = 4, BigStory = 5, Other = 6 };

class VZTItemTypeModel {
public:
    /// Without regard to case.
    static VZTItemType itemTypeForContentType(const QString& contentType);
};

} // namespace vzt
