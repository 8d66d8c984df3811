#include "radio/base/text/Base64.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/base/text/Format.h"
#include "radio/base/text/Strings.h"
#include "tests/support/Testing.h"

namespace vzt::radio {
namespace {

using namespace DrovellMiscUtil;

TEST(RadioText, FormatsByTheArgumentsOwnType)
{
    EXPECT_EQ(stringWithFormat("%@|%ld|%0.2f|%0.0f|0x%08x|%c|%@|100%%",
                  {"a%@", -7, 1.005e2, 3, reinterpret_cast<void*>(0xab), 'z', std::optional<QString>()}),
        "a%@|-7|100.50|3|0x000000ab|z|(null)|100%");
    EXPECT_EQ(stringWithFormat("%s %d %n%@ %", {12, "text", 2.5}), "12 text 2 %");
}

TEST(RadioText, QueriesSurviveEveryCharacter)
{
    EXPECT_EQ(urlEncode("a b&c=%20/é"), "a%20b%26c%3D%2520%2F%C3%A9");
    const QList<RQTuple> pairs = {{"z", ",$&+:;=?@#!/"}, {"a b", "é%41"}};
    EXPECT_EQ(tupleArrayFromQueryString(queryStringFromTupleArray(pairs)), pairs);

    EXPECT_EQ(
        tupleArrayFromQueryString("a=1&b&bad=%zz&c=x=y+"), (QList<RQTuple>{{"a", "1"}, {"b", ""}, {"c", "x=y+"}}));
    EXPECT_EQ(tupleArrayFromQueryString("").size(), 1);
    EXPECT_EQ(dictionaryFromQueryString("a=1&a=2").value("a"), "2");
    EXPECT_EQ(queryStringFromDictionary({{"a", "x"}, {"n", 5}}), "a=x&n=");
    EXPECT_EQ(stringByAppendingUrlParams("q=0", {{"a", "x"}, {"n", 5}}), "q=0&a=x");
}

TEST(RadioText, AppendsWithTheSeparatorThatIsMissing)
{
    const std::pair<const char*, const char*> cases[]
        = {{"http://h/p", "http://h/p?a=1"}, {"http://h/p?", "http://h/p?a=1"},
            {"http://h/p?b=2", "http://h/p?b=2&a=1"}, {"b=2&", "b=2&a=1"}, {"b=2", "b=2&a=1"}, {"", "a=1"}};
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(stringByAppendingUrlParam(url, "a", 1), expected);
}

TEST(RadioText, RedactsPasswordsAndTokens)
{
    EXPECT_EQ(
        stringByRedactingInfo("http://h/?ws=1&user=me&newpw=2&password=3&news=4&tt=5&att=6&access_token=7&token=8"),
        "http://h/?ws=[REDACTED]&user=me&newpw=[REDACTED]&password=[REDACTED]&news=4&tt=[REDACTED]&att=6"
        "&access_token=[REDACTED]&token=[REDACTED]");
    EXPECT_EQ(stringByRedactingInfo("token=1"), "token=[REDACTED]");
}

TEST(RadioText, ReadsListsAndTrimsText)
{
    EXPECT_EQ(arrayFromCSV("a, b,,c"), (QStringList{"a", "b", "c"}));
    const std::pair<const char*, QSet<int>> triggers[]
        = {{"s10, s20,S30", {10, 20, 30}}, {"s0,s5", {5}}, {"s10x20", {10}}, {"-5,s7", {7}}, {"", {}}};
    for (const auto& [text, expected] : triggers)
        EXPECT_EQ(adTriggersFromSValues(text), expected) << text;

    EXPECT_EQ(safeSubstringToIndex("abcd", 3), "abcd");
    EXPECT_EQ(safeSubstringToIndex("abcde", 3), "abc");
    EXPECT_EQ(stringWithAlphaNumericCharactersOnly("--a-b! "), "a-b");
    EXPECT_EQ(stringFromUTF8("ab\xC3"), std::nullopt);
}

TEST(RadioText, Base64TakesForeignCharactersAsPadding)
{
    EXPECT_EQ(Base64::encode("A", false), "QQ==");
    EXPECT_EQ(Base64::encode("A", true), "QQ..");
    for (const char* text : {"QQ==", "QQ..", "QQ"})
        EXPECT_EQ(Base64::decode(text), "A");
    EXPECT_EQ(Base64::decode("QQ  QUJD"), "AABC");
    EXPECT_EQ(Base64::decodeToString(Base64::encode("héllo?>~", true), true), "héllo?>~");
    EXPECT_EQ(Base64::decodeToString("/w=="), std::nullopt);
}

} // namespace
} // namespace vzt::radio
