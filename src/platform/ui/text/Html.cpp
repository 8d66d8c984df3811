/*
 * Turns HTML into styled text by letting QTextDocument parse it and then walking the resulting
 * blocks. The markup first passes through `prepared` and `flattened`, which rewrite what Qt's
 * reader would handle slowly or differently, and the document that reads it loads no resources.
 * For each block, `contentOf` translates the character formats, `markerOf` makes the list marker
 * and `styleOf` sets indents and spacing. `HtmlOptions::fontSize` is both the default text size
 * and the em by which list indents and paragraph gaps are measured.
 */
#include "platform/ui/text/Html.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>

namespace vzt::ui {

namespace {

constexpr qreal kLargestFontSize = 72;
constexpr qreal kLargestIndent = 120;
/// In ems.
constexpr qreal kListIndent = 1.5;
constexpr qreal kListItemSpacing = 0.35;
constexpr qreal kScriptSize = 0.7;
constexpr qreal kSuperscriptRise = 0.3;
constexpr qreal kSubscriptDrop = 0.15;

/// Markup from outside must not make us read a file or an address.
class SealedDocument : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

/// Qt's reader recurses with depth, builds a table's whole grid, and revisits a list for each of its items. So elements
/// beyond a sane depth lose their tags, and table cells and the items of an endless list become paragraphs.
QString flattened(const QString& html)
{
    constexpr qsizetype kDeepestElement = 48;
    constexpr int kMostListItems = 500;
    // The possessive quantifiers never give back what they matched, so a "<" that finds no ">"
    // fails without retries. A name may not begin with "!", which leaves comments and doctypes
    // alone.
    static const QRegularExpression tagPattern(QStringLiteral(R"(<\s*+(/?)\s*+([^\s<>/!][^\s<>/]*+)[^<>]*+>)"));
    static const QStringList tableParts{"table", "thead", "tbody", "tfoot", "tr", "th", "td", "caption"};
    static const QStringList neverNested{"br", "hr", "img", "meta", "link", "p", "li"};

    QString result;
    // The names of the elements now open, outermost first. Its size is the depth that is held
    // against `kDeepestElement`.
    QStringList open;
    int listItems = 0;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& tag : tagPattern.globalMatch(html)) {
        const QString name = tag.captured(2).toLower();
        QStringView replacement = tag.capturedView();
        // The order of the cases matters. Closing tags come before the list item count, so `</li>`
        // is not counted, and one drops its element with whatever was opened inside it: with div,
        // b and i open, `</b>` leaves div. A tag that may stay untouched can `continue`, because
        // the text up to the next handled tag is copied in one piece.
        if (tableParts.contains(name))
            replacement = u"<p>";
        else if (tag.capturedLength(1) > 0)
            open.resize(open.contains(name) ? open.lastIndexOf(name) : open.size());
        else if (name == u"li" && ++listItems > kMostListItems)
            replacement = u"<p>• ";
        else if (neverNested.contains(name) || replacement.endsWith(u"/>"))
            continue;
        else if (open.size() < kDeepestElement)
            open.append(name);
        else
            replacement = u" ";
        result.append(QStringView(html).mid(copied, tag.capturedStart() - copied)).append(replacement);
        copied = tag.capturedEnd();
    }
    return result.append(QStringView(html).mid(copied));
}

QString prepared(QString html)
{
    // The search ends at an element that is never closed, instead of reading to the end again from each later one.
    static const QRegularExpression embedded(
        QStringLiteral(R"(<(iframe|object|video|audio|noscript)\b(*COMMIT).*?</\1\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Qt decodes entities between double quotes only.
    static const QRegularExpression singleQuotedLink(
        QStringLiteral(R"((<a\s[^<>]*?\bhref\s*=\s*)'([^'"<>]*)')"), QRegularExpression::CaseInsensitiveOption);
    // Qt's reader gives the angle brackets the old characters of HTML 4.
    html.replace(QStringLiteral("&lang;"), QStringLiteral("&#10216;"))
        .replace(QStringLiteral("&rang;"), QStringLiteral("&#10217;"));
    // Embedded elements go before the flattening, so the tags inside them count neither towards
    // the depth nor as list items.
    return flattened(html.remove(embedded).replace(singleQuotedLink, QStringLiteral("\\1\"\\2\"")));
}

qreal fontSizeOf(const QTextCharFormat& format, qreal defaultSize)
{
    // The seven sizes of <font> and of the headings, of which the third is the default.
    static constexpr std::array kSteps{0.7, 0.85, 1.0, 1.15, 1.3, 1.5, 1.8};
    // An absolute size wins over a relative one, and its number is taken as points whether it was
    // given in pixels or points.
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return std::clamp<qreal>(format.intProperty(QTextFormat::FontPixelSize), 1, kLargestFontSize);
    if (format.fontPointSize() > 0)
        return std::min(format.fontPointSize(), kLargestFontSize);
    // A format without an adjustment reads as 0 and gets the default size. With a default of 12,
    // an adjustment of 3 picks the sixth step, 1.5, and gives 18; the clamp keeps the index within
    // the seven steps.
    return defaultSize * kSteps[std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment), -2, 4) + 2];
}

TextAttributes attributesOf(const QTextCharFormat& format, const HtmlOptions& options)
{
    TextAttributes attributes{.color = options.textColor};
    qreal size = fontSizeOf(format, options.fontSize);
    const auto script = format.verticalAlignment();
    // The offset is taken from the full size, before the font shrinks. At size 20 a superscript
    // rises by 6 and a subscript drops by 3, and both are drawn at 14.
    if (script == QTextCharFormat::AlignSuperScript || script == QTextCharFormat::AlignSubScript) {
        attributes.baselineOffset
            = size * (script == QTextCharFormat::AlignSuperScript ? kSuperscriptRise : -kSubscriptDrop);
        size *= kScriptSize;
    }
    attributes.font
        = Font::inFamily(options.fontFamily, format.fontWeight() >= QFont::DemiBold, format.fontItalic(), size);

    // A link takes its colour from the options alone, so a colour that the markup gives it has no
    // effect.
    if (!format.anchorHref().isEmpty()) {
        attributes.link = format.anchorHref().trimmed();
        attributes.color = options.linkColor.value_or(options.textColor);
    } else if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        attributes.color = format.foreground().color();
    }
    if (format.fontUnderline())
        attributes.underline = true;
    if (format.fontStrikeOut())
        attributes.strikethrough = true;
    return attributes;
}

ParagraphStyle styleOf(const QTextBlock& block, qreal em)
{
    const QTextBlockFormat format = block.blockFormat();
    ParagraphStyle style;
    if (format.alignment() & Qt::AlignHCenter)
        style.alignment = TextAlignment::Center;
    else if (format.alignment() & Qt::AlignRight)
        style.alignment = TextAlignment::Right;

    const QTextList* list = block.textList();
    const int depth = list ? std::max(list->format().indent(), 1) : 0;
    // A list nested twice at an em of 12 has a head indent of 36 and a first line indent of 18.
    // The marker stands in that gap of 1.5 em, and the tab after it leads to the head indent.
    style.headIndent = std::clamp(format.leftMargin() + depth * kListIndent * em, 0.0, kLargestIndent);
    style.firstLineHeadIndent = std::max(style.headIndent - (list ? kListIndent * em : 0), 0.0);
    // Items of a list stay close together, 4.2 points at an em of 12, while the last item and
    // ordinary paragraphs are followed by a whole em.
    style.paragraphSpacing = list && block.next().textList() ? kListItemSpacing * em : em;
    return style;
}

QString markerOf(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return {};
    // Qt's list styles are negative numbers: disc, circle and square are -1 to -3, and the
    // numbered styles run from decimal, -4, downwards.
    const bool numbered = list->format().style() <= QTextListFormat::ListDecimal;
    return (numbered ? list->itemText(block) : QStringLiteral("•")) + u'\t';
}

AttributedString contentOf(const QTextBlock& block, const HtmlOptions& options)
{
    AttributedString content;
    for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
        // Qt puts an object replacement character where a picture stands. Once it is removed, a
        // paragraph with nothing but a picture counts as blank and is skipped by the caller.
        content.append(piece.fragment().text().remove(QChar::ObjectReplacementCharacter),
            attributesOf(piece.fragment().charFormat(), options));
    }
    // A break at the end of a paragraph starts no line.
    for (const QChar blank : {QChar(QChar::Space), QChar(QChar::LineSeparator)}) {
        if (content.string().endsWith(blank))
            content.remove({content.length() - 1, 1});
    }
    return content;
}

} // namespace

AttributedString attributedStringFromHtml(const QString& html, const HtmlOptions& options)
{
    SealedDocument document;
    document.setUndoRedoEnabled(false);
    // The style sheet has to be set before `setHtml`, since it is applied while the markup is
    // being read.
    document.setDefaultStyleSheet(QStringLiteral("blockquote { margin-left: 20px } del, strike { text-decoration: "
                                                 "line-through } a { text-decoration: underline }"));
    document.setHtml(prepared(html));

    AttributedString result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const AttributedString content = contentOf(block, options);
        if (content.string().trimmed().isEmpty())
            continue;
        const TextAttributes plain = attributesOf({}, options);
        if (!result.isEmpty()) {
            // The separator takes the style of the paragraph it ends, so that a paragraph's style
            // also covers its terminator.
            const auto previousStyle = result.runs().back().attributes.paragraphStyle;
            result.append(QStringLiteral("\n"), plain.merged({.paragraphStyle = previousStyle}));
        }
        result.append(AttributedString(markerOf(block), plain)
                          .append(content)
                          .withDefaults({.paragraphStyle = styleOf(block, options.fontSize)}));
    }
    return result;
}

} // namespace vzt::ui
