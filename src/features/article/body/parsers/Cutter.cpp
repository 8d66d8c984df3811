/*
 * Cuts HTML into blocks by plain search for an opening and a closing marker, and rebuilds segment
 * lists from the pieces. A parser gives cutTexts() a function that runs a Cutter over one text:
 * next() until it returns nothing, then rest() for the tail. Single attributes are read by regular
 * expression instead.
 */
#include "features/article/body/parsers/Cutter.h"

#include "features/article/body/parsers/VZTEmbedParsers.h"

#include <QRegularExpression>

namespace vzt {

QString VZTRegexHelper::getFirstCaptureInString(const QString& text, const QRegularExpression& expression)
{
    return expression.match(text).captured(1);
}

} // namespace vzt

namespace vzt::body {

namespace {

QRegularExpression attributePattern(const QString& name)
{
    // From width="640" this captures 640. The value has to stand in double quotes and hold no
    // white space.
    return QRegularExpression(name + R"re(="(\S*)")re", QRegularExpression::CaseInsensitiveOption);
}

} // namespace

// The markers are kept as views, so their characters must outlive the cutter, as those of string
// literals do.
Cutter::Cutter(QString text, QStringView opening, QStringView closing)
    : m_text(std::move(text))
    , m_opening(opening)
    , m_closing(closing)
{
}

std::optional<Cutter::Cut> Cutter::next()
{
    const QStringView text = QStringView(m_text).mid(m_position);
    const qsizetype start = text.indexOf(m_opening);
    const qsizetype closing = start < 0 ? -1 : text.indexOf(m_closing, start);
    // The position stays where it is, so rest() still returns an unclosed block as text.
    if (closing < 0)
        return std::nullopt;

    // With ( and ) as markers, a)b(c)d has its start at 3 and its end at 6: the text before is ab,
    // the block is (c), and d is left.
    const qsizetype end = closing + m_closing.size();
    m_position += end;
    return Cut{without(text.left(start), m_closing), text.mid(start, end - start).toString()};
}

void Cutter::unread(QStringView text)
{
    // Overwrites the end of what was already read. From position 13, three characters go to 10
    // through 12 and reading resumes at 10.
    m_position -= text.size();
    std::ranges::copy(text, m_text.begin() + m_position);
}

QString Cutter::rest() const
{
    const QString text = m_text.mid(m_position);
    const qsizetype start = text.indexOf(m_opening);
    return start < 0 ? text : without(text.left(start), m_closing) + text.mid(start);
}

// A function that appends nothing makes its text vanish from the result.
VZTEmbeds cutTexts(const VZTEmbeds& embeds, const std::function<void(const QString& html, VZTEmbeds& out)>& cut)
{
    VZTEmbeds out;
    for (const auto& embed : embeds) {
        if (embed->isText())
            cut(embed->content(), out);
        else
            out.push_back(embed);
    }
    return out;
}

// Keeps an empty text as a segment of its own.
void addText(VZTEmbeds& out, const QString& html)
{
    out.push_back(std::make_shared<VZTEmbed>(html));
}

void addTextUnlessEmpty(VZTEmbeds& out, const QString& html)
{
    if (!html.isEmpty())
        addText(out, html);
}

QString without(QStringView text, QStringView marker, Qt::CaseSensitivity sensitivity)
{
    QString kept;
    for (const QStringView piece : text.tokenize(marker, sensitivity))
        kept += piece;
    return kept;
}

QString sourceIn(const QString& html)
{
    // A static local is initialised once, even if several workers get here together.
    static const QRegularExpression pattern = attributePattern("src");
    return VZTRegexHelper::getFirstCaptureInString(html, pattern);
}

QString widthIn(const QString& html)
{
    static const QRegularExpression pattern = attributePattern("width");
    return VZTRegexHelper::getFirstCaptureInString(html, pattern);
}

QString heightIn(const QString& html)
{
    static const QRegularExpression pattern = attributePattern("height");
    return VZTRegexHelper::getFirstCaptureInString(html, pattern);
}

} // namespace vzt::body
