/*
 * Replaces block quotes that open with a class attribute by web embeds for posts and photos.
 * parse() cuts each quote out of the text, and embedFor() picks the type by a marker string and
 * appends the script that turns the quote into a card. Script and link hosts come from the
 * configuration, and a missing one weakens the result without stopping it.
 */
#include "features/article/body/parsers/Cutter.h"
#include "features/article/body/parsers/VZTEmbedParsers.h"
#include "platform/foundation/Configuration.h"

#include <QRegularExpression>

namespace vzt {

namespace {

constexpr QStringView KTwitterBlockquoteString = u"twitter-tweet";
constexpr QStringView KInstagramBlockquoteString = u"instagram-media";

// The path follows the host directly and so has to begin with a slash. Without a configured host
// the result is null, and the embed then consists of the quote alone.
QString scriptElement(const QString& firstAttribute, const QString& hostKey, const QString& path)
{
    const QString host = configuration::value(hostKey);
    if (host.isEmpty())
        return {};
    // One call with three arguments fills the places in a single pass, so a percent sign in a host
    // is not taken for a place.
    return QStringLiteral(R"(<script %1 src="http://%2%3" type="text/javascript"></script>)")
        .arg(firstAttribute, host, path);
}

std::shared_ptr<VZTEmbed> embedFor(const QString& block)
{
    // Searched in the whole block, not just its class, and tested first: a block with both markers
    // becomes a Twitter embed.
    if (block.contains(KTwitterBlockquoteString)) {
        return std::make_shared<VZTEmbed>(
            block + scriptElement(R"(charset="utf-8")", kEmbedPostsScriptHostKey, "/widgets.js"),
            VZTEmbed::Type::Twitter, VZTBlockquoteEmbedParser::parseOutTweetId(block));
    }
    if (block.contains(KInstagramBlockquoteString)) {
        return std::make_shared<VZTEmbed>(VZTBlockquoteEmbedParser::addCaptionPossibilityForInstagramEmbed(block)
                + scriptElement(R"(async="")", kEmbedPhotosScriptHostKey, "/en_US/embeds.js"),
            VZTEmbed::Type::InstagramWithBlockquote);
    }
    // parse() leaves such a quote out, text and all.
    return nullptr;
}

} // namespace

VZTEmbeds VZTBlockquoteEmbedParser::parse(const VZTEmbeds& embeds)
{
    return body::cutTexts(embeds, [](const QString& html, VZTEmbeds& out) {
        body::Cutter cutter(html, u"<blockquote class=", u"</blockquote>");
        while (const auto cut = cutter.next()) {
            // The text before a dropped quote and the text after it remain two segments.
            body::addText(out, cut->before);
            if (const auto embed = embedFor(cut->block))
                out.push_back(embed);
        }
        body::addText(out, cutter.rest());
    });
}

QString VZTBlockquoteEmbedParser::addCaptionPossibilityForInstagramEmbed(QString block)
{
    constexpr QStringView kMarker = uR"(<blockquote class="instagram-media")";
    // Begins and ends with a space, so it fits between the class and whatever follows. HTML keeps
    // the first of two attributes with the same name, so this style wins over one that the tag
    // already has.
    constexpr QStringView kCaptioned
        = uR"css( data-instgrm-captioned data-instgrm-version="2" style=" background:#FFF; border:0; )css"
          "border-radius:3px; box-shadow:0 0 1px 0 rgba(0,0,0,0.5),0 1px 10px 0 rgba(0,0,0,0.15); margin: 1px; "
          "max-width:658px; padding:0; width:99.375%; width:-webkit-calc(100% - 2px); width:calc(100% - 2px);\" ";

    const qsizetype start = block.indexOf(kMarker);
    const qsizetype end = start < 0 ? -1 : block.indexOf('>', start);
    // Only the opening tag is examined. A block that already asks for captions, or whose class
    // attribute is not exactly the marker's, comes back unchanged.
    if (end < 0 || block.mid(start, end - start).contains(u"data-instgrm-captioned"))
        return block;
    return block.insert(start + kMarker.size(), kCaptioned);
}

QString VZTBlockquoteEmbedParser::parseOutTweetId(const QString& block)
{
    const QString host = configuration::value(kEmbedPostsHostKey);
    // Escaped because a dot in a host name would otherwise match any character. The fallback
    // accepts any host, up to the first slash or quote.
    const QString hostPattern = host.isEmpty() ? R"([^/"]+)" : QRegularExpression::escape(host);
    // The last alternative gives up on the rest of a line at once, instead of trying it again from each later link.
    const QRegularExpression statusLink(
        R"(<a href="https://)" + hostPattern + R"re(/(?:.*/(?:status|statuses)/([0-9]*)">|.*(*SKIP)(*FAIL)))re",
        QRegularExpression::CaseInsensitiveOption);
    // The number must be followed at once by the end of the link's tag. The search within a line
    // is greedy, so of two status links there, with ids 1 and 2, the result is 2.
    const QString id = VZTRegexHelper::getFirstCaptureInString(block, statusLink);
    // The pattern also accepts a link without digits. Its empty capture becomes null, which is how
    // a segment says that it has no id.
    return id.isEmpty() ? QString() : id;
}

} // namespace vzt
