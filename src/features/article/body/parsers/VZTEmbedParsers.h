#pragma once

#include "features/article/body/VZTEmbed.h"

class QRegularExpression;

// The parsers cut text segments into finer ones by plain search, in time proportional to the text. Malformed markup
// never stops them: a block that is not closed stays text, and a closing tag before the opening one is deleted. Other
// segments pass through in place. All are safe on any thread.

namespace vzt {

using VZTEmbedParser = VZTEmbeds (*)(const VZTEmbeds&);

// The settings that name the hosts of embedded content. Each may be missing.
/// Of the links in a post. Without it, a status link to any host gives the post's id.
inline const QString kEmbedPostsHostKey = QStringLiteral("embeds/postsHost");
/// Of the scripts that turn a quoted post or photo into its card.
inline const QString kEmbedPostsScriptHostKey = QStringLiteral("embeds/postsScriptHost");
inline const QString kEmbedPhotosScriptHostKey = QStringLiteral("embeds/photosScriptHost");
/// Of short, looping videos.
inline const QString kEmbedLoopsHostKey = QStringLiteral("embeds/loopsHost");

/// Cuts out quoted posts and photos, and drops every other block quote that has a class.
class VZTBlockquoteEmbedParser {
public:
    static VZTEmbeds parse(const VZTEmbeds& embeds);
    static QString addCaptionPossibilityForInstagramEmbed(QString block);
    /// Null when there is none.
    static QString parseOutTweetId(const QString& block);
};

/// Cuts out the frames of known providers, emptied, and drops the others.
class VZTIFrameEmbedParser {
public:
    static VZTEmbeds parse(const VZTEmbeds& embeds);
    /// The HTML in the frame's value attribute; null without one.
    static QString getVZTWebviewEmbedFromCompleteIFrame(const QString& block);
    /// The address that a frame's web view loads; null without a source.
    static QString getVideoURLFromEmbed(const VZTEmbed& embed);
    /// The frame's own height in points, or 300.
    static double heightForEmbed(const VZTEmbed& embed);
    static bool mentionsKnownProvider(const QString& html);
};

/// Cuts out pictures with their credits and captions.
class VZTImageEmbedParser {
public:
    static VZTEmbeds parse(const VZTEmbeds& embeds);
    /// The part of `text` from `opening` through the matching "</div>". Empty when there is none.
    static QStringView getDivRangeInString(QStringView text, QStringView opening);
};

class VZTTableViewParser {
public:
    static VZTEmbeds parse(const VZTEmbeds& embeds);
};

/// Gives each paragraph and each list a segment of its own.
class VZTArticleTextParser {
public:
    static VZTEmbeds parse(const VZTEmbeds& embeds);
};

/// Strips scripts and leftover paragraph and div tags, and drops web embeds that frame an unknown provider.
class VZTBadContentParser {
public:
    static VZTEmbeds parse(const VZTEmbeds& embeds);
    static QString stringByRemovingParagraphTagsInString(const QString& text);
    static QString stringByRemovingDivTagsInString(const QString& text);
};

class VZTRegexHelper {
public:
    /// The first group of the first match; null without one.
    static QString getFirstCaptureInString(const QString& text, const QRegularExpression& expression);
};

} // namespace vzt
