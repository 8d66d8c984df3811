#include "features/article/body/VZTEmbedBuilderUtil.h"

#include "content/text/Strings.h"
#include "features/article/body/parsers/Cutter.h"
#include "features/article/body/parsers/VZTEmbedParsers.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/VZTRichTextViewDataSource.h"

#include <QRegularExpression>

namespace vzt {

namespace {

/// Markup in a script's strings is not the article's: a paragraph or picture cut through a script would leave the rest
/// of its code to be read as text. So scripts go before anything is cut, and one that never closes runs to the end.
/// A frame keeps the scripts inside it, which a web embed's own page may need.
constexpr QStringView kScript = u"<script";

/// Where the first script tag at or after `from` starts, -1 without one. A tag whose name only begins with the same
/// letters is not a script.
qsizetype scriptAt(const QString& html, qsizetype from)
{
    for (qsizetype at; (at = html.indexOf(kScript, from, Qt::CaseInsensitive)) >= 0; from = at + 1) {
        const qsizetype next = at + kScript.size();
        if (next < html.size() && (html[next].isSpace() || html[next] == '>' || html[next] == '/'))
            return at;
    }
    return -1;
}

QString withoutScripts(const QString& html)
{
    constexpr QStringView kScriptEnd = u"</script>", kFrame = u"<iframe", kFrameEnd = u"</iframe>";
    QString kept;
    qsizetype position = 0;
    qsizetype frame = html.indexOf(kFrame);
    for (qsizetype script; (script = scriptAt(html, position)) >= 0;) {
        if (frame >= 0 && frame < position)
            frame = html.indexOf(kFrame, position);
        if (frame >= 0 && frame < script) {
            const qsizetype frameEnd = html.indexOf(kFrameEnd, frame);
            if (frameEnd < 0) {
                frame = -1;
                continue;
            }
            kept += QStringView(html).sliced(position, frameEnd + kFrameEnd.size() - position);
            position = frameEnd + kFrameEnd.size();
            continue;
        }
        // As the clean-up would, a closing tag that stands before an opening one goes.
        kept += body::without(QStringView(html).sliced(position, script - position), kScriptEnd, Qt::CaseInsensitive);
        const qsizetype end = html.indexOf(kScriptEnd, script, Qt::CaseInsensitive);
        if (end < 0)
            return kept;
        position = end + kScriptEnd.size();
    }
    return position == 0 ? html : kept.append(QStringView(html).sliced(position));
}

void addDateline(VZTEmbeds& embeds, const QString& dateline)
{
    const auto first = std::ranges::find_if(embeds, &VZTEmbed::isText);
    if (!dateline.isEmpty() && first != embeds.end())
        *first = std::make_shared<VZTEmbed>(dateline + QStringLiteral(" — ") + (*first)->content());
}

ui::Font houseFontLike(const ui::Font& font, int pointSize)
{
    constexpr int kLightestBold = 600;
    const ui::FontFace face = font.face();
    return ui::Font::inFamily(fonts::kHouseFamily, face.weight >= kLightestBold, face.italic, pointSize);
}

/// Running text reads better with more room between its lines than the face itself asks for.
ui::AttributedString withLeading(const ui::AttributedString& text)
{
    constexpr qreal kLeading = 5;
    ui::AttributedString result;
    for (const auto& [range, attributes] : text.runs()) {
        ui::ParagraphStyle style = attributes.paragraphStyle.value_or(ui::ParagraphStyle());
        style.lineSpacing = kLeading;
        result.append(text.string().mid(range.location, range.length), attributes.merged({.paragraphStyle = style}));
    }
    return result;
}

ui::AttributedString resized(const ui::AttributedString& text, int pointSize)
{
    ui::AttributedString result;
    for (const auto& [range, attributes] : text.runs()) {
        const ui::Font font = houseFontLike(attributes.font.value_or(ui::Font()), pointSize);
        result.append(text.string().mid(range.location, range.length), attributes.merged({.font = font}));
    }
    return result;
}

} // namespace

VZTEmbeds VZTEmbedBuilderUtil::buildEmbedsForDecodedHTMLString(const QString& html, const QString& itemDateLine)
{
    constexpr VZTEmbedParser kChain[] = {VZTBlockquoteEmbedParser::parse, VZTIFrameEmbedParser::parse,
        VZTImageEmbedParser::parse, VZTTableViewParser::parse, VZTArticleTextParser::parse, VZTBadContentParser::parse};

    VZTEmbeds embeds{std::make_shared<VZTEmbed>(withoutScripts(removeHTMLHeaderTagsFromString(html)))};
    for (const VZTEmbedParser parse : kChain)
        embeds = parse(embeds);
    addDateline(embeds, cleanedText(itemDateLine));
    return embeds;
}

QString VZTEmbedBuilderUtil::removeHTMLHeaderTagsFromString(QString html)
{
    static const QRegularExpression opening("<h[123]", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closing("</h[123]", QRegularExpression::CaseInsensitiveOption);
    if (!html.contains(u"<h3") && !html.contains(u"<h2") && !html.contains(u"<h1"))
        return html;
    return html.replace(opening, "<p><strong").replace(closing, "</strong></p");
}

VZTEmbedBuilderUtil::Strings VZTEmbedBuilderUtil::buildAttributedStringContentForArticleAsEmbeds(
    const VZTEmbeds& embeds, int fontSize)
{
    Strings strings(embeds.size());
    for (size_t index = 0; index < embeds.size(); ++index) {
        if (const VZTEmbed& embed = *embeds[index]; embed.isText() && !embed.content().isEmpty()) {
            strings[index] = withLeading(VZTRichTextViewDataSource::vztFormattedHTMLFromHTML(
                embed.content(), pointSizeForStep(fontSize), colors::darkGrey()));
        }
    }
    return strings;
}

void VZTEmbedBuilderUtil::updateAttributedStringFontSizeForAttributedStrings(Strings& strings, int fontSize)
{
    for (ui::AttributedString& text : strings)
        text = resized(text, pointSizeForStep(fontSize));
}

} // namespace vzt
