/*
 * Places a headline under a line of name, section and date, and measures the pair for its row. The
 * static builders supply the texts to both configureLogoDateViewForArticle and sizeForWidth, which
 * also use the same margins and gap and so have to change together. Frames are set only while
 * configuring, so the cell needs its final width by then.
 */
#include "features/article/cells/VZTArticleDetailTitleCell.h"

#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "content/text/VZTDateUtil.h"
#include "features/article/cells/ArticleMetrics.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/text/TextLayout.h"

namespace vzt {

namespace {

constexpr qreal kVerticalMargin = 14;
constexpr qreal kLineGap = 6;
constexpr std::chrono::days kAgeThatShowsYear(365);

} // namespace

void VZTArticleDetailTitleCell::setUp()
{
    VZTCollectionViewCell::setUp();
    setBackgroundColor(colors::white());
    m_logoDateLabel = contentView()->add<ui::Label>();
    m_logoDateLabel->setNumberOfLines(0);
    m_titleLabel = contentView()->add<ui::Label>();
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setFont(fonts::storyTitle());
    m_titleLabel->setTextColor(colors::storyTitle());
    // The story's title: readers start the story here.
    m_titleLabel->setAccessibilityRole(ui::AccessibilityRole::Heading);
}

void VZTArticleDetailTitleCell::configureLogoDateViewForArticle(const VZTItemModel* article, const VZTVideo* video)
{
    const auto place = [textWidth = width() - 2 * kArticleTextMargin](ui::Label& label, qreal top) {
        label.setFrame({kArticleTextMargin, top, textWidth, label.sizeThatFits({textWidth, 0}).height()});
    };
    m_logoDateLabel->setAttributedText(logoDateStringFromArticle(article, video));
    // Each label needs its text before it is placed, since its height comes from that text, and
    // the title's top depends on this label's frame.
    place(*m_logoDateLabel, kVerticalMargin);
    m_titleLabel->setText(titleFromArticle(article, video));
    place(*m_titleLabel, m_logoDateLabel->maxY() + kLineGap);
}

QSizeF VZTArticleDetailTitleCell::sizeForWidth(unsigned width, const VZTItemModel* article, const VZTVideo* video)
{
    // Converted first, because an unsigned width below 28 would wrap round in the subtraction.
    const qreal textWidth = qreal(width) - 2 * kArticleTextMargin;
    const qreal logoDate = ui::textSize(logoDateStringFromArticle(article, video), textWidth).height();
    const qreal title = ui::textSize(titleFromArticle(article, video), fonts::storyTitle(), textWidth).height();
    return QSizeF(width, 2 * kVerticalMargin + logoDate + kLineGap + title);
}

QString VZTArticleDetailTitleCell::titleFromArticle(const VZTItemModel* article, const VZTVideo* video)
{
    if (video)
        return cleanedText(video->titleAttr());
    return cleanedText(article ? article->title() : QString());
}

ui::AttributedString VZTArticleDetailTitleCell::logoDateStringFromArticle(
    const VZTItemModel* article, const VZTVideo* video)
{
    QString name;
    QString section;
    if (video) {
        name = video->showName();
    } else if (article) {
        name = article->logo() ? article->logo()->name() : QString();
        section = article->subsection();
    }
    QString date = stringPublicationDateFromVideo(video ? video->publicationDate() : std::nullopt, article);
    // Spaces that don't break keep the date in one piece when the line wraps.
    date.replace(u' ', QChar::Nbsp);

    ui::AttributedString line(name, {.font = fonts::showName(), .color = colors::showColorForShowName(name)});
    for (const QString& part : {section, date}) {
        // The bar goes only between parts that exist: name A and date D without a section give "A
        // | D", and a date alone gives "D".
        if (!part.isEmpty())
            line.append(line.isEmpty() ? part : " | " + part, {.font = fonts::date(), .color = colors::date()});
    }
    return line;
}

QString VZTArticleDetailTitleCell::stringPublicationDateFromVideo(
    std::optional<QDateTime> videoDate, const VZTItemModel* item)
{
    // The item is read only when the video has no date and the item isn't null. With neither, the
    // empty videoDate passes through to the check below.
    const auto date = videoDate || !item ? videoDate : item->publicationDate();
    if (!date)
        return {};
    // The limit is inclusive, so a date exactly 365 days back already takes the old format.
    const bool isOld = clock::since(*date) >= kAgeThatShowsYear;
    return VZTDateUtil::stringFromDate(*date, isOld ? VZTDateFormatOldFullDate : VZTDateFormatFullDate);
}

} // namespace vzt
