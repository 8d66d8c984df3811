/*
 * Pins down the exact text and attributes made for story dates, author lines and built strings.
 * Dates are measured from a frozen clock, so each age has one right answer. Author lines are built
 * from small items, and the attributes are checked at single positions where a symbol or a colour
 * begins.
 */
#include "content/model/VZTAuthor.h"
#include "content/model/VZTItemModel.h"
#include "kit/theme/AttributedStringBuilder.h"
#include "kit/theme/AuthorLines.h"
#include "kit/theme/Fonts.h"
#include "kit/theme/TimeAgo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "tests/support/Testing.h"

using namespace vzt;

namespace {

// Freezes the clock at half past three in the afternoon, UTC, and counts back from there. A
// negative number gives a date in the future.
QDateTime secondsAgo(qint64 seconds)
{
    clock::setFrozen(true);
    clock::setNow(QDateTime::fromString("2015-10-20T15:30:00Z", Qt::ISODate));
    return clock::now().addSecs(-seconds);
}

/// No-break spaces show as "~".
QString blanksShown(QString text)
{
    return text.replace(QChar::Nbsp, u'~');
}

std::shared_ptr<VZTAuthor> author(const QString& name, const QString& provider = {}, const QString& userName = {})
{
    auto author = make<VZTAuthor>();
    author->setName(name);
    author->setProvider(provider);
    // Without a user name the author gets no social account at all, which is how the tests make an
    // author who has no handle.
    if (!userName.isEmpty()) {
        author->setSocialAccount(make<VZTAuthorSocialAccount>());
        author->socialAccount()->setAccountType("twitter");
        author->socialAccount()->setUserName(userName);
    }
    return author;
}

} // namespace

TEST(TimeAgo, ChangesFormAtEachThreshold)
{
    constexpr int kDay = 86400;
    // Ages just below and at a limit stand side by side: 10799 seconds is still "2h, 59m ago",
    // while 10800 turns into the time of day, three hours before 3:30 pm. The year appears at 365
    // days but not at 364. A date ten seconds ahead reads like one ten seconds past.
    const std::pair<int, const char*> cases[]{{4, "Just~now"}, {5, "5~seconds~ago"}, {-10, "10~seconds~ago"},
        {60, "A~minute~ago"}, {120, "2m~ago"}, {3599, "59m~ago"}, {3600, "1h~ago"}, {3660, "1h,~1m~ago"},
        {10799, "2h,~59m~ago"}, {10800, "Oct~20,~12:30~pm"}, {364 * kDay, "Oct~21,~3:30~pm"},
        {365 * kDay, "Oct 20, 2014, 3:30 pm"}, {-400 * kDay, "Nov~23,~3:30~pm"}};
    for (const auto& [age, text] : cases)
        EXPECT_EQ(blanksShown(timeAgo(secondsAgo(age))), text);
}

TEST(TimeAgo, RecentAndFutureDatesGetTheClock)
{
    const auto recent = timeAgoForDate(secondsAgo(720), {.color = QColor(Qt::green)});
    EXPECT_EQ(blanksShown(recent.string()), "B~12m~ago");
    // The colour passed in goes to the clock symbol at position 0 alone, and the words after it
    // keep the usual date colour.
    EXPECT_EQ(recent.attributesAt(0), (ui::TextAttributes{.font = fonts::twitter(), .color = QColor(Qt::green)}));
    EXPECT_EQ(recent.attributesAt(1).color, colors::storyDate());
    EXPECT_EQ(timeAgoGlyph(secondsAgo(-18000)), "B");
    // At three hours the text is a plain date with no symbol in front, so it forms a single run.
    EXPECT_EQ(timeAgoForDate(secondsAgo(10800)).runs().size(), 1u);
}

TEST(TimeAgo, RussianPluralMarkersChooseAFormAndNeverShow)
{
    device::setLocaleIdentifier("ru_RU");
    for (const auto& [value, marker] :
        {std::pair{1, "__"}, {101, "__"}, {12, "_"}, {22, "_"}, {11, ""}, {111, ""}, {25, ""}})
        EXPECT_EQ(getLocaleFormatUnderscoresWithValue(value), marker) << value;
    // Steps of 11 seconds share no factor with 60, so the ages fall on changing seconds and
    // minutes throughout the three hours in which relative forms are used.
    for (int age = 0; age < 10800; age += 11)
        ASSERT_FALSE(timeAgo(secondsAgo(age)).contains('_')) << age;
}

TEST(AuthorLines, JoinNamesProvidersAndHandles)
{
    const auto item = make<VZTItemModel>();
    EXPECT_TRUE(attributedStringForAuthors(*item).isEmpty());

    // The three authors try a name with blanks around it, a provider standing in for a missing
    // name, and a handle, which adds the symbol "A" after the name. In "Ann A" that symbol is at
    // position 4, where the font is checked.
    item->setAuthors({author(" Ann ", {}, "@ann"), author({}, "Wire"), author("Bob", {}, "@bob")});
    EXPECT_EQ(attributedStringForAuthors(*item).string(), "Ann A, Wire and Bob A");
    EXPECT_EQ(attributedStringForAuthors(*item).attributesAt(4).font, fonts::twitter());
    EXPECT_EQ(attributedStringForAuthorsTwitterHandle(*item).string(), "A @ann   @bob");
    EXPECT_EQ(authorsTwitterHandles(*item), QStringList({"@ann", "@bob"}));

    // An author with both a name and a provider contributes both, and the name "null" counts as no
    // name and is left out.
    item->setAuthors({author("Ann", "Wire"), author("null"), author("Bob")});
    EXPECT_EQ(attributedStringForAuthors(*item).string(), "Ann, Wire, Bob");
    EXPECT_TRUE(attributedStringForAuthorsTwitterHandle(*item).isEmpty());
}

TEST(AttributedStringBuilder, WritesOnlyWhatIsSet)
{
    EXPECT_EQ(attributesFromBuilder({}), ui::TextAttributes());
    const auto centred = attributedStringWithBlock([](auto& builder) {
        builder.text = "Title";
        builder.textAlignment = ui::TextAlignment::Center;
    });
    // The whole string is compared, so a font or colour written without being set would fail here.
    EXPECT_EQ(
        centred, ui::AttributedString("Title", {.paragraphStyle = ui::ParagraphStyle{ui::TextAlignment::Center}}));
}
