/*
 * Checks how URLs, numbers, dates and XML are read and written, with literal input and exact
 * expected output. Many cases are rows of a table that a loop runs through, so a new case is
 * usually a new row. The XML tests gather parser events in a Transcript and compare or search the
 * resulting text.
 */
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Xml.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

TEST(Urls, KeepTheirTextAndShowTheirParts)
{
    // The capital letters, dot segments and escapes must survive in toString(), while the
    // accessors show decoded parts.
    const QString text = "HTTP://ann@Town.test:81/a/../b%20c.json/?q=%7e+&q=2&flag#top";
    const Url url(text);
    EXPECT_EQ(url.toString(), text);
    EXPECT_TRUE(url.isWeb());
    EXPECT_EQ(url.host(), "Town.test");
    EXPECT_EQ(url.port(), 81);
    EXPECT_EQ(url.path(), "/a/../b c.json");
    EXPECT_EQ(url.pathExtension(), "json");
    // The first of two equal names wins, and a plus sign stays a plus instead of becoming a space.
    EXPECT_EQ(url.queryValue("q"), "~+");
    EXPECT_EQ(url.fragment(), "top");

    EXPECT_EQ(Url("news://link/story,12").lastPathComponent(), "story,12");
    // An empty query and no query are different: the first gives an empty text, the second no
    // value.
    EXPECT_EQ(Url("http://a.test/?").query(), "");
    EXPECT_FALSE(Url("http://a.test/").query());
    // In a file path the percent and hash signs are ordinary characters, so they must not start an
    // escape or a fragment.
    EXPECT_EQ(Url::fromLocalFile("/tmp/50% #1").path(), "/tmp/50% #1");
    for (const char* invalid :
        {"", "http://a.test/a b", "http://a.test/100%", "http://a.test/\u00e9", "http://a.test/\n"})
        EXPECT_FALSE(Url(invalid).isValid()) << invalid;
}

TEST(Urls, ResolveReferences)
{
    const Url base("http://a.test/b/c?q#f");
    // Dots in a query are left alone, and going up past the root stops there: from /b/, "../../d"
    // gives /d.
    const std::pair<const char*, const char*> cases[] = {
        {"d?x=%2f/../", "http://a.test/b/d?x=%2f/../"},
        {"../../d", "http://a.test/d"},
        {"/d/.", "http://a.test/d/"},
        {"?r", "http://a.test/b/c?r"},
        {"//e.test/d", "http://e.test/d"},
        {"mailto:x", "mailto:x"},
    };
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(base.resolved(reference).toString(), expected);
}

TEST(Urls, EscapeOnlyOnce)
{
    // An existing escape such as %2F is kept, while the last percent sign, with no hex digits
    // after it, becomes %25. That is why escaping the result again changes nothing.
    const QString escaped = percentEscape("/a b?c=\u00e9&d=%2F|100%");
    EXPECT_EQ(escaped, "/a%20b?c=%C3%A9&d=%2F%7C100%25");
    EXPECT_EQ(percentEscape(escaped), escaped);
    // When the percent sign is itself listed for escaping, existing escapes are escaped too: %20
    // becomes %2520.
    EXPECT_EQ(percentEscape("R&D%20", "&%"), "R%26D%2520");
    EXPECT_EQ(percentUnescape("a+%C3%A9"), "a+\u00e9");
    // One escape is cut short and the other is half of a UTF-8 character, so neither yields a
    // text.
    EXPECT_FALSE(percentUnescape("%4") || percentUnescape("%C3"));
}

TEST(Numbers, AreReadLeniently)
{
    // The columns are the text and its integer, real and boolean readings. For "-0.5e1x" the
    // integer stops at the point and gives 0, while the real number takes the exponent and gives
    // -5. An integer too large for the type becomes INT_MAX.
    const std::tuple<const char*, int, double, bool> cases[] = {
        {"12ab", 12, 12, true},
        {"  -0.5e1x", 0, -5, false},
        {"+007", 7, 7, true},
        {"yes", 0, 0, true},
        {"nan", 0, 0, false},
        {"", 0, 0, false},
        {"100000000000000000000", INT_MAX, 1e20, true},
    };
    for (const auto& [text, integer, real, flag] : cases)
        EXPECT_EQ(std::tuple(intValue(text), doubleValue(text), boolValue(text)), std::tuple(integer, real, flag))
            << text;
}

TEST(Dates, ReadZoneNamesAndWriteInTheClocksZone)
{
    const DateFormat feed{"EEE, dd MMM yyyy HH:mm:ss zzz", DateFormat::kFixedEnglish};
    const QDateTime noon(QDate(2026, 7, 6), QTime(12, 0), Qt::UTC);
    // EDT is four hours behind UTC, so 08:00 there is noon.
    EXPECT_EQ(feed.parse("Mon, 06 Jul 2026 08:00:00 EDT"), noon);
    EXPECT_EQ(feed.parse("Mon, 6 Jul 2026 08:00:00 -0400"), noon);
    for (const char* invalid : {"", "soon", "Mon, 36 Jul 2026 08:00:00 EDT", "Mon, 06 Jul 2026 08:00:00 EDT and more"})
        EXPECT_FALSE(feed.parse(invalid)) << invalid;

    // A format without a zone of its own follows the clock's zone; the German one below brings an
    // offset of 7200 seconds and so shows 14:00.
    clock::setTimeZone(QTimeZone("America/New_York"));
    EXPECT_EQ(feed.format(noon), "Mon, 06 Jul 2026 08:00:00 EDT");
    EXPECT_EQ((DateFormat{"d MMMM HH:mm", "de_DE", QTimeZone(7200)}.format(noon)), "6 Juli 14:00");
}

// Writes each event as text: an opening bracket with name and m:id, a closing bracket, plain
// characters, and CDATA in square brackets. Characters are appended, so it does not matter in how
// many pieces they arrive.
struct Transcript : xml::Handler {
    void didStartElement(const QString& name, const xml::Attributes& attributes) override
    {
        text += '(' + name + attributes.value("m:id") + ' ';
    }
    void didEndElement(const QString&) override { text += ')'; }
    void foundCharacters(QStringView characters) override { text += characters; }
    void foundCDATA(QStringView data) override { text += '[' + data.toString() + ']'; }

    QString text;
};

TEST(Xml, DeliversTheEventsBeforeAFault)
{
    Transcript transcript;
    EXPECT_FALSE(xml::Reader().parse("<a><m:b m:id='7'>x &amp; <![CDATA[<y>]]></m:b></wrong>", transcript));
    // There is one closing bracket, for m:b; the mismatched end tag makes parsing fail and
    // produces no event.
    EXPECT_EQ(transcript.text, "(a (m:b7 x & [<y>])");
}

TEST(Xml, BuildsATreeButRefusesHostileDocuments)
{
    const auto root = xml::Element::parse("<a><b>1</b><c/><b>2<![CDATA[3]]></b></a>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->childrenNamed("b").back()->text, "23");
    EXPECT_FALSE(xml::Element::parse(""));
    EXPECT_FALSE(xml::Element::parse(QByteArray("<a>").repeated(1000) + QByteArray("</a>").repeated(1000)));

    const QString secret = test::home() + "/secret";
    files::write(secret, "hidden");
    Transcript transcript;
    // The entity points to a file that exists, so its contents would appear if it were resolved.
    // Whether parsing succeeds is left open.
    xml::Reader().parse("<!DOCTYPE a [<!ENTITY e SYSTEM 'file://" + secret.toUtf8() + "'>]><a>&e;</a>", transcript);
    EXPECT_FALSE(transcript.text.contains("hidden"));
}

} // namespace
} // namespace vzt
