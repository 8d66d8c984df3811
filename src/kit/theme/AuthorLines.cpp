/*
 * Builds an item's author lines: one credits names and providers, the other lists social user
 * names. Both go through the authors in order and append runs in two styles, one for words and one
 * for the mark. hasSocialAccount decides who counts as having an account, so a change to it
 * reaches the marks, the list of user names and the line made from that list.
 */
#include "kit/theme/AuthorLines.h"

#include "content/model/VZTAuthor.h"
#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "content/text/VZTDateUtil.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"

namespace vzt {

namespace {

bool hasSocialAccount(const VZTAuthor& author)
{
    return author.socialAccount() && author.socialAccount()->accountType() == "twitter";
}

} // namespace

ui::AttributedString attributedStringForAuthors(const VZTItemModel& item)
{
    const ui::TextAttributes plain{.font = fonts::authors(), .color = colors::authors()};
    const ui::TextAttributes mark{.font = fonts::twitter(), .color = colors::TwitterBlueColor()};

    ui::AttributedString line;
    int listed = 0;
    for (const auto& author : item.authors()) {
        const QString name = cleanedText(author->name());
        QStringList credit{name, cleanedText(author->provider())};
        // A missing name or provider is an empty entry here and would otherwise leave a stray
        // comma.
        credit.removeAll(QString());
        if (credit.isEmpty())
            continue;
        // The count goes up before it is compared with the number of authors: with three credited
        // authors it is 2 at the second, which gives a comma, and 3 at the third, which gives
        // "and".
        if (listed++ > 0)
            line.append(listed == int(item.authors().size()) ? " and " : ", ", plain);
        line.append(credit.join(", "), plain);
        if (!name.isEmpty() && hasSocialAccount(*author))
            line.append(" ", plain).append(VZTDateFormatTwitterGlyph, mark);
    }
    return line;
}

QStringList authorsTwitterHandles(const VZTItemModel& item)
{
    QStringList handles;
    for (const auto& author : item.authors()) {
        if (hasSocialAccount(*author) && !author->socialAccount()->userName().isEmpty())
            handles << author->socialAccount()->userName();
    }
    return handles;
}

ui::AttributedString attributedStringForAuthorsTwitterHandle(const VZTItemModel& item)
{
    const ui::TextAttributes mark{.font = fonts::twitterBestReads(), .color = colors::twitterHandleColor()};
    const ui::TextAttributes handle{.font = fonts::twitterHandleBestReads(), .color = colors::twitterHandleColor()};

    ui::AttributedString line;
    for (const QString& name : authorsTwitterHandles(item)) {
        // Empty only on the first pass, so the mark is written once and later names get a wider
        // gap.
        if (line.isEmpty())
            line.append(VZTDateFormatTwitterGlyph, mark);
        else
            line.append("  ", {.font = mark.font});
        line.append(" " + name, handle);
    }
    return line;
}

} // namespace vzt
