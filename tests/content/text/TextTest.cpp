/*
 * Checks the helpers that clean and interpret text: entities, addresses, trimming, analytics keys
 * and dates. Most tests run a table of inputs against expected results, with inputs that must stay
 * unchanged or be refused beside those that are converted. The site's configuration, the time zone
 * and the current time are set through shared functions, so the checks after such a call depend on
 * it.
 */
#include "content/text/Dictionaries.h"
#include "content/text/HTMLEntities.h"
#include "content/text/Strings.h"
#include "content/text/VZTDateUtil.h"
#include "content/text/VZTUtil.h"
#include "platform/foundation/Configuration.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

TEST(Entities, OnlyWellFormedReferencesAreReplacedAndOnlyOnce)
{
    // The decoder handles named and numeric references, while the cleaner behind title leaves the
    // numeric ones alone. Output is not read again: &amp;lt; becomes &lt; and stops there.
    const struct {
        QString text, decoded, title;
    } cases[] = {
        {"&amp;lt; &thetasym;&apos;", "&lt; ϑ'", "&lt; ϑ'"},
        {"&#65;&#x41;&#X41;", "AAA", "&#65;&#x41;&#X41;"},
        {"a && b &&eacute;", "a && b &é", "a && b &é"},
        {"&lang;x&rang;", "\u27E8x\u27E9", "\u27E8x\u27E9"},
    };
    for (const auto& [text, decoded, title] : cases) {
        EXPECT_EQ(POPMutableStringByDecodingHTMLEntities(text), decoded);
        EXPECT_EQ(FENRIKHTMLEntityCleaner::convertAlphaEntitiesInString(text), title);
    }
    // Both functions must leave these as they are: a missing semicolon, an unknown or wrongly
    // cased name, the code 0, codes from U+FFFF upwards such as 128512, a wrong or missing digit,
    // and 65 padded to eight digits.
    for (const QString text :
        {"& co", "Q&A; x", "amp; &", "&AMP;&;", "&#0;&#xFFFF;&#128512;&#6a;&#;&#x;", "&#00000065;"}) {
        EXPECT_EQ(POPMutableStringByDecodingHTMLEntities(text), text);
        EXPECT_EQ(FENRIKHTMLEntityCleaner::convertAlphaEntitiesInString(text), text);
    }
}

TEST(Strings, AddressesAreEscapedAndRecognised)
{
    EXPECT_EQ(urlEncode("R&D é/?=+%~-"), "R%26D%20%C3%A9%2F%3F%3D%2B%25~-");
    // This one keeps the marks that give an address its structure, but escapes the percent sign,
    // so a %20 already there turns into %2520.
    EXPECT_EQ(urlEncode2("http://a.example/b c?d=%20&é"), "http://a.example/b%20c?d=%2520&%C3%A9");
    EXPECT_TRUE(isValidURLFormat("http://a.example/b c"));
    EXPECT_FALSE(isValidURLFormat("a.example/b"));
    EXPECT_FALSE(isValidURLFormat("story:12"));
    EXPECT_EQ(VZTUtil::imageNameFromURL("http://a.example/x/photo_12.JPG?w=200"), "photo_12");
    EXPECT_EQ(VZTUtil::imageNameFromURL("http://a.example/x/photo.webp"), "");
    EXPECT_EQ(shortPartialSha1("video"), 25518624);
}

TEST(Strings, TheLivePageIsThatOfTheConfiguredSite)
{
    EXPECT_FALSE(isLiveVideoURLString("http://127.0.0.1:8000/live"));
    configuration::setValue(configuration::kServerUrl, "http://127.0.0.1:8000");
    EXPECT_TRUE(isLiveVideoURLString("http://127.0.0.1:8000/live"));

    configuration::setValue("site/host", "www.town.example");
    EXPECT_TRUE(isLiveVideoURLString("https://TOWN.go.example/Live/2"));
    EXPECT_FALSE(isLiveVideoURLString("https://town.example/news/live"));
    EXPECT_FALSE(isLiveVideoURLString("https://other.example/live"));
}

TEST(Strings, TrimmingAndCleaning)
{
    // At most one character goes from each end, so two spaces lose one. A text that is nothing but
    // a single space is kept.
    for (const auto& [text, kept] :
        {std::pair<QString, QString>{"  a\n\n", " a\n"}, {"a", "a"}, {" ", " "}, {"", ""}}) {
        const auto [location, length] = trimCharactersInSet(text, [](QChar character) { return character.isSpace(); });
        EXPECT_EQ(text.mid(location, length), kept);
    }
    EXPECT_EQ(cleanedText("NULL"), "");
    EXPECT_EQ(cleanedText(" nullify\n"), "nullify");
    EXPECT_TRUE(FENRIKTrim(12).isNull());
    // A key keeps what follows its last dash, so a-b-prop4 becomes prop4, and the number becomes
    // text.
    EXPECT_EQ(cleanAnalyticsDictionary(QVariantMap{{"a-b-prop4", 12}, {"pageName", "home"}}),
        QVariantMap({{"prop4", "12"}, {"pageName", "home"}}));
}

TEST(Dates, FeedFormatsAndMilliseconds)
{
    // A local zone nine hours ahead of UTC shows whether the zone in the text is obeyed: 09:02 at
    // -0500 must be 14:02 UTC whatever the local zone. Only the last check formats in local time,
    // where 14:02 becomes 11:02 pm.
    clock::setTimeZone(QTimeZone("Asia/Tokyo"));
    const QDateTime expected({2015, 12, 8}, {14, 2}, Qt::UTC);
    for (const char* text : {"12/8/2015 14:02:00 GMT", "8 Dec 2015 14:02:00 GMT", "Tue, 8 Dec 2015 09:02:00 EST",
             "08 Dec 2015 09:02:00 -0500", "1449583320000", "/Date(1449583320000+0000)/"})
        EXPECT_EQ(VZTDateUtil::dateFromString(text), expected) << text;
    for (const char* text : {"", "2015", "yesterday"})
        EXPECT_FALSE(VZTDateUtil::dateFromString(text)) << text;
    // Forty nines do not fit a 64-bit count of milliseconds, yet a valid date is expected.
    EXPECT_TRUE(VZTDateUtil::dateFromString(QString(40, '9'))->isValid());
    EXPECT_EQ(VZTDateUtil::stringFromDate(expected, VZTDateFormatFullDate), "Dec 8, 11:02 pm");
}

TEST(Dates, DaysAndHoursAreLocal)
{
    const QTimeZone zone("America/Los_Angeles");
    clock::setTimeZone(zone);
    // At this moment it is already 04:00 on 9 December in UTC, so a day taken from UTC would be
    // wrong. 07:59 UTC on the 9th is 23:59 on the 8th here and still today; yesterday starts at
    // 00:00 on the 7th.
    clock::setNow(QDateTime({2015, 12, 8}, {20, 0}, zone));

    EXPECT_EQ(VZTDateUtil::hourOf(VZTDateUtil::concreteDateFromRelativeString("07:30PM").value()), 19);
    // Weekdays count from Sunday as 1 to Saturday as 7.
    EXPECT_EQ(VZTDateUtil::weekdayOf(VZTDateUtil::concreteDateFromRelativeString("Sat").value()), 7);
    EXPECT_EQ(VZTDateUtil::weekdayOf(VZTDateUtil::concreteDateFromRelativeString("Sun").value()), 1);
    EXPECT_TRUE(VZTDateUtil::isDateToday(QDateTime({2015, 12, 9}, {7, 59}, Qt::UTC)));
    EXPECT_TRUE(VZTDateUtil::isDateYesterday(QDateTime({2015, 12, 7}, {0, 0}, zone)));
    EXPECT_FALSE(VZTDateUtil::isDateYesterday(QDateTime({2015, 12, 6}, {23, 59}, zone)));
}

} // namespace
} // namespace vzt
