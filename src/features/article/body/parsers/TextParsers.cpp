// The last three parsers of the chain: tables, paragraphs and lists, and the clean-up.

#include "features/article/body/parsers/Cutter.h"
#include "features/article/body/parsers/VZTEmbedParsers.h"

namespace vzt {

namespace {

// A paragraph's segment stands for the paragraph itself and needs no tags, while list items have
// to stay inside their list.
enum class Tags { Dropped, Kept };

// Cuts every element with exactly these tags into its own segment, between the trimmed texts
// around it. Blank pieces are left out.
VZTEmbeds cutElements(const VZTEmbeds& embeds, QStringView startTag, QStringView endTag, Tags tags)
{
    return body::cutTexts(embeds, [=](const QString& html, VZTEmbeds& out) {
        body::Cutter cutter(html, startTag, endTag);
        auto cut = cutter.next();
        // A text without such an element passes on untrimmed, even when it is empty.
        if (!cut)
            return body::addText(out, cutter.rest());

        for (; cut; cut = cutter.next()) {
            // A block starts and ends with its tags, so both cuts stay in range: with tags of 3
            // and 4 characters, a block of 8 leaves 1.
            const QString middle
                = tags == Tags::Kept ? cut->block : cut->block.mid(startTag.size()).chopped(endTag.size());
            body::addTextUnlessEmpty(out, cut->before.trimmed());
            body::addTextUnlessEmpty(out, middle.trimmed());
        }
        body::addTextUnlessEmpty(out, cutter.rest().trimmed());
    });
}

QString cleaned(const QString& html)
{
    constexpr QStringView kScript = u"<script";
    body::Cutter cutter(html, kScript, u"</script>");
    QString text;
    while (const auto cut = cutter.next())
        text += cut->before;
    text += cutter.rest();

    // Only a script that never closes can still be here. What looks like a tag after it may be
    // part of its code, so the text stays as it is.
    if (text.contains(kScript))
        return text;
    return VZTBadContentParser::stringByRemovingDivTagsInString(
        VZTBadContentParser::stringByRemovingParagraphTagsInString(text));
}

// True only for frame-like types whose HTML itself holds a frame. A web embed with other HTML, or
// with none, is kept.
bool framesUnknownProvider(const std::shared_ptr<VZTEmbed>& embed)
{
    using enum VZTEmbed::Type;
    constexpr VZTEmbed::Type kFrames[] = {InstagramWithIframe, EmbedlyVideoEmbed, Youtube, Vine, VZTWebviewEmbed};
    return std::ranges::count(kFrames, embed->type()) && embed->content().contains(u"<iframe")
        && !VZTIFrameEmbedParser::mentionsKnownProvider(embed->content());
}

} // namespace

VZTEmbeds VZTTableViewParser::parse(const VZTEmbeds& embeds)
{
    return body::cutTexts(embeds, [](const QString& html, VZTEmbeds& out) {
        body::Cutter cutter(html, u"<table", u"</table>");
        while (const auto cut = cutter.next()) {
            // Added even when empty, so a body that opens with a table has a text segment ahead of
            // it to take the dateline.
            body::addText(out, cut->before);
            out.push_back(std::make_shared<VZTEmbed>(cut->block, VZTEmbed::Type::Table));
        }
        body::addText(out, cutter.rest());
    });
}

// Each pass works on the texts that the one before has left, so a list inside a paragraph is still
// cut out, with the paragraph's other text before and after it.
VZTEmbeds VZTArticleTextParser::parse(const VZTEmbeds& embeds)
{
    const VZTEmbeds paragraphs = cutElements(embeds, u"<p>", u"</p>", Tags::Dropped);
    const VZTEmbeds unorderedLists = cutElements(paragraphs, u"<ul>", u"</ul>", Tags::Kept);
    return cutElements(unorderedLists, u"<ol>", u"</ol>", Tags::Kept);
}

VZTEmbeds VZTBadContentParser::parse(const VZTEmbeds& embeds)
{
    // Only text is cleaned. The scripts that were appended to quoted posts and photos stay, as
    // those segments are no longer text.
    VZTEmbeds kept
        = body::cutTexts(embeds, [](const QString& html, VZTEmbeds& out) { body::addText(out, cleaned(html)); });
    std::erase_if(kept, framesUnknownProvider);
    return kept;
}

QString VZTBadContentParser::stringByRemovingParagraphTagsInString(const QString& text)
{
    return body::without(body::without(text, u"<p>"), u"</p>");
}

QString VZTBadContentParser::stringByRemovingDivTagsInString(const QString& text)
{
    QString kept;
    QStringView rest = text;
    for (qsizetype start; (start = rest.indexOf(u"<div")) >= 0;) {
        const qsizetype end = rest.indexOf('>', start);
        // An opening tag that never ends gives back the whole input, including the tags already
        // taken out of the copy.
        if (end < 0)
            return text;
        kept += rest.left(start);
        rest = rest.mid(end + 1);
    }
    // Closing tags go in one sweep, matched or not, so nesting needs no tracking.
    return body::without(kept.append(rest), u"</div>", Qt::CaseInsensitive);
}

} // namespace vzt
