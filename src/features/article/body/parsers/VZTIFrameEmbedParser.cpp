/*
 * Cuts article text at its iframes and turns each frame of a recognised provider into an embed of
 * its own, keeping the text around the frames in order. The parse method hands extractIFrames to
 * body::cutTexts; that function takes blocks from a Cutter, lets typeOf judge the opening tag, and
 * puts inner content back into the cutter so that nested frames are found too. The methods for
 * address and height work later, on the markup that an embed carries as its content.
 */
#include "features/article/body/parsers/Cutter.h"
#include "features/article/body/parsers/VZTEmbedParsers.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Numbers.h"

#include <QRegularExpression>

namespace vzt {

namespace {

using Type = VZTEmbed::Type;

constexpr QStringView kOpening = u"<iframe";
constexpr QStringView kClosing = u"</iframe>";

constexpr QStringView kEmbedlyEmbedString = u"embedly-embed";
constexpr QStringView kInstagramIframeString = u"instagram";
constexpr QStringView kYoutubeString = u"youtube";
constexpr QStringView kVineEmbedString = u"vine-embed";
constexpr QStringView kVZTWebviewEmbedString = u"VZTWebviewEmbed";

/// Each level of nesting reads the inner content again, so frames deeper than this are dropped.
constexpr int kDeepestFrame = 16;
constexpr double kDefaultHeight = 300;

bool mentionsLoops(const QString& html)
{
    // An empty host has to be ruled out, because every string contains the empty string and each
    // frame that got this far would then count as Vine.
    const QString host = configuration::value(kEmbedLoopsHostKey);
    return html.contains(kVineEmbedString) || (!host.isEmpty() && html.contains(host));
}

std::optional<Type> typeOf(const QString& enclosing)
{
    // The first match wins, so the order decides for a tag that fits several: an Embedly video
    // whose address also mentions youtube is an EmbedlyVideoEmbed. An Embedly tag without
    // type=video goes on to the later tests.
    if (enclosing.contains(kEmbedlyEmbedString) && enclosing.contains(u"type=video"))
        return Type::EmbedlyVideoEmbed;
    if (enclosing.contains(kInstagramIframeString))
        return Type::InstagramWithIframe;
    if (enclosing.contains(kYoutubeString))
        return Type::Youtube;
    if (mentionsLoops(enclosing))
        return Type::Vine;
    if (enclosing.contains(kVZTWebviewEmbedString))
        return Type::VZTWebviewEmbed;
    return std::nullopt;
}

void addFrame(VZTEmbeds& out, const QString& block, qsizetype openingTagLength)
{
    // The type is judged on the opening tag alone, so words inside the frame can't select a
    // provider. A frame <iframe src="a">text</iframe> is reduced to <iframe src="a"></iframe>.
    const QString enclosing = body::without(block.left(openingTagLength), u"\n").append(kClosing);
    const auto type = typeOf(enclosing);
    if (!type)
        return;
    const QString content = type == Type::VZTWebviewEmbed
        ? VZTIFrameEmbedParser::getVZTWebviewEmbedFromCompleteIFrame(body::without(block, u"\n"))
        : enclosing;
    out.push_back(std::make_shared<VZTEmbed>(content, *type));
}

void addSurroundingText(VZTEmbeds& out, QString html)
{
    body::addTextUnlessEmpty(out, html.replace('\n', ' ').trimmed());
}

void extractIFrames(const QString& html, VZTEmbeds& out)
{
    body::Cutter cutter(html, kOpening, kClosing);
    // The text since the last frame, up to and with any block whose opening tag never ends.
    QString pending;
    bool hasCut = false;
    int depth = 0;
    while (const auto cut = cutter.next()) {
        pending += cut->before;
        // The closing tag comes off first, since its own '>' would otherwise pass for the end of
        // an opening tag that has none. With no '>' left, indexOf gives -1 and the length is 0.
        const QStringView opened = QStringView(cut->block).chopped(kClosing.size());
        const qsizetype openingTagLength = opened.indexOf('>') + 1;
        if (openingTagLength == 0) {
            pending += cut->block;
            continue;
        }

        hasCut = true;
        // The text before a frame must go out ahead of it, and the exchange leaves pending empty
        // for the text that follows.
        addSurroundingText(out, std::exchange(pending, {}));
        addFrame(out, cut->block, openingTagLength);

        const QStringView inner = opened.mid(openingTagLength);
        // Counts frames in a row that hold a further opening. At 16, or at a frame that holds
        // none, it returns to 0 and the inner content is dropped.
        depth = inner.contains(kOpening) && depth < kDeepestFrame ? depth + 1 : 0;
        if (depth > 0)
            cutter.unread(inner);
    }
    if (hasCut)
        addSurroundingText(out, pending + cutter.rest());
    else
        body::addText(out, pending + cutter.rest());
}

} // namespace

VZTEmbeds VZTIFrameEmbedParser::parse(const VZTEmbeds& embeds)
{
    return body::cutTexts(embeds, extractIFrames);
}

QString VZTIFrameEmbedParser::getVZTWebviewEmbedFromCompleteIFrame(const QString& block)
{
    static const QRegularExpression value(R"(value="([^"]*))", QRegularExpression::CaseInsensitiveOption);
    return VZTRegexHelper::getFirstCaptureInString(block, value);
}

QString VZTIFrameEmbedParser::getVideoURLFromEmbed(const VZTEmbed& embed)
{
    const QString source = body::sourceIn(embed.content());
    if (source.isNull())
        return {};

    // A source such as //host/a gets the scheme in front, while one that starts with http, https
    // included, stays as it is.
    const QString absolute = source.startsWith(u"http") ? source : "http:" + source;
    switch (embed.type()) {
    case Type::InstagramWithIframe:
    case Type::EmbedlyVideoEmbed: return absolute;
    case Type::Youtube: return absolute + "?rel=0&autohide=1&showinfo=0&wmode=transparent&modestbranding=1";
    default: return source;
    }
}

double VZTIFrameEmbedParser::heightForEmbed(const VZTEmbed& embed)
{
    const QString height = body::heightIn(embed.content());
    return height.isNull() ? kDefaultHeight : doubleValue(height);
}

bool VZTIFrameEmbedParser::mentionsKnownProvider(const QString& html)
{
    // Wider than typeOf, as an Embedly frame counts here even when it is no video.
    return typeOf(html) || html.contains(kEmbedlyEmbedString);
}

} // namespace vzt
