#include "features/article/body/parsers/Cutter.h"
#include "features/article/body/parsers/VZTEmbedParsers.h"
#include "platform/foundation/Numbers.h"

#include <QRegularExpression>

#include <array>

namespace vzt {

namespace {

/// The forms of a picture's markup, in the order in which they are looked for.
enum Form { ListItemDiv, FigureDiv, CaptionDiv, BareTag, FormCount };

constexpr std::array<QStringView, FormCount> kOpenings{
    uR"(<div class="listItemImage">)", uR"(<div class="e_image")", uR"(<div class="wp-caption)", u"<img"};

/// A search that fails has read the whole text, so a form that is opened but not closed gets only a few more chances.
constexpr int kChances = 8;

/// Text that has yet to be searched, or a block that has been found.
struct Piece {
    QStringView text;
    std::array<int, FormCount> chances{kChances, kChances, kChances, kChances};
    std::optional<Form> form = {};
};

QStringView imageTagIn(QStringView text)
{
    const qsizetype start = text.indexOf(kOpenings[BareTag]);
    const qsizetype end = start < 0 ? -1 : text.indexOf('>', start);
    return end < 0 ? QStringView() : text.mid(start, end + 1 - start);
}

/// The first block of the first form that the piece holds. Failures are noted in its chances.
std::optional<Piece> findBlock(Piece& piece)
{
    for (const Form form : {ListItemDiv, FigureDiv, CaptionDiv, BareTag}) {
        if (piece.chances[form] == 0)
            continue;
        const QStringView block = form == BareTag
            ? imageTagIn(piece.text)
            : VZTImageEmbedParser::getDivRangeInString(piece.text, kOpenings[form]);
        if (!block.isEmpty())
            return Piece{.text = block, .form = form};
        piece.chances[form] = piece.text.contains(kOpenings[form]) ? piece.chances[form] - 1 : 0;
    }
    return std::nullopt;
}

/// Captures the rest of a div of that class, when it ends on the same line.
QRegularExpression divContentPattern(const QString& className)
{
    return QRegularExpression("class=\"" + className + R"re(">(?:(.*?)</div>|.*(*SKIP)(*FAIL)))re",
        QRegularExpression::CaseInsensitiveOption);
}

unsigned lengthFrom(const QString& text)
{
    return unsigned(std::max(intValue(text), 0));
}

VZTImageEmbedContent contentOf(const QString& block, Form form)
{
    static const QRegularExpression photoCredit = divContentPattern("photo-credit");
    static const QRegularExpression figureCredit = divContentPattern("e_image_credit");
    static const QRegularExpression figureCaption = divContentPattern("e_image_sub_caption");

    VZTImageEmbedContent content{.url = body::sourceIn(block),
        .width = lengthFrom(body::widthIn(block)),
        .height = lengthFrom(body::heightIn(block))};
    if (form != BareTag)
        content.credit = VZTRegexHelper::getFirstCaptureInString(block, form == FigureDiv ? figureCredit : photoCredit);
    if (form == FigureDiv)
        content.caption = VZTRegexHelper::getFirstCaptureInString(block, figureCaption);
    return content;
}

void extractImages(const QString& html, VZTEmbeds& out)
{
    std::vector<Piece> stack{{html}};
    while (!stack.empty()) {
        Piece piece = stack.back();
        stack.pop_back();
        if (piece.form) {
            out.push_back(std::make_shared<VZTEmbed>(contentOf(piece.text.toString(), *piece.form)));
        } else if (const auto block = findBlock(piece)) {
            const QStringView before(piece.text.begin(), block->text.begin());
            const QStringView after(block->text.end(), piece.text.end());
            for (const Piece& part : {Piece{after, piece.chances}, *block, Piece{before, piece.chances}}) {
                if (!part.text.isEmpty())
                    stack.push_back(part);
            }
        } else {
            body::addText(out, piece.text.toString());
        }
    }
}

} // namespace

VZTEmbeds VZTImageEmbedParser::parse(const VZTEmbeds& embeds)
{
    return body::cutTexts(embeds, extractImages);
}

QStringView VZTImageEmbedParser::getDivRangeInString(QStringView text, QStringView opening)
{
    constexpr QStringView kInnerOpening = u"<div";
    constexpr QStringView kClosing = u"</div>";

    const qsizetype start = text.indexOf(opening);
    if (start < 0)
        return {};

    qsizetype opened = start + opening.size();
    qsizetype end = opened;
    // Each inner div that opens before the closing tag in hand claims that tag.
    while (true) {
        const qsizetype closing = text.indexOf(kClosing, end, Qt::CaseInsensitive);
        if (closing < 0)
            return {};
        end = closing + kClosing.size();
        const qsizetype inner = text.left(closing).indexOf(kInnerOpening, opened, Qt::CaseInsensitive);
        if (inner < 0)
            return text.mid(start, end - start);
        opened = inner + kInnerOpening.size();
    }
}

} // namespace vzt
