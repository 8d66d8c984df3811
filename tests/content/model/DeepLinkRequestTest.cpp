/*
 * Checks how a deep link request is read from a content string, a push payload and an application
 * URL. The first test runs a table of strings through configureRequest. The second covers payloads
 * and links, with input that has to be turned down.
 */
#include "content/model/VZTDeepLinkRequest.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

using Request = VZTDeepLinkRequest;
using Type = Request::Type;

TEST(DeepLinkRequest, ReadsContentStrings)
{
    // The text before the first comma chooses the type, with case respected, and the rest is the
    // guid: "story,1,2" gives "1,2". A bare number is a story, except 0, which means the top
    // stories section. A string that starts as a web address stays whole, comma included.
    const struct {
        QString content;
        Type type;
        QString guid, url;
    } cases[] = {
        {"story,1,2", Type::Story, "1,2"},
        {"livevideo,77", Type::LiveVideo, "77"},
        {"show,World Report", Type::Show, "World Report"},
        {"Story,1", Type::Unknown, "1"},
        {"12345", Type::Story, "12345"},
        {"0", Type::Section, "top stories"},
        {"http://a.example/b", Type::URL, {}, "http://a.example/b"},
        {"http://a.example/b,c", Type::URL, {}, "http://a.example/b,c"},
        {"url,http://a.example/b,c", Type::URL, "http://a.example/b,c", "http://a.example/b,c"},
        {"", Type::Message},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.content.toStdString());
        Request request;
        Request::configureRequest(request, expected.content, "News");
        EXPECT_EQ(request.requestType(), expected.type);
        EXPECT_EQ(request.guid(), expected.guid);
        EXPECT_EQ(request.url(), expected.url);
    }
}

TEST(DeepLinkRequest, ReadsPushesAndLinks)
{
    const QVariantMap aps{{"alert", QVariantMap{{"body", "Road open"}}}, {"category", "TAGGED_LINK"}};
    const auto pushed = Request::requestFromPayload({{"aps", aps}}, "FOLLOW_IDENTIFIER");
    EXPECT_EQ(pushed->title(), "top stories");
    EXPECT_EQ(pushed->message(), "Road open");
    EXPECT_EQ(int(pushed->requestCategory()), 6);
    EXPECT_EQ(pushed->requestAction(), Request::Action::Follow);
    EXPECT_TRUE(Request::doesPushPayloadNeedProcessing({{"aps", QVariantMap{{"alert", "Road open"}}}}));
    EXPECT_FALSE(Request::doesPushPayloadNeedProcessing({{"aps", 5}, {"link", QVariantList{1}}}));

    // The host may be in capitals, but a scheme in capitals is refused, as are an empty path and a
    // missing link host.
    EXPECT_EQ(Request::requestFromDeepLinkURL(Url("vztnewsiphone://LINK/story,5"))->guid(), "5");
    for (const char* url : {"VZTNEWSIPHONE://link/story,5", "vztnewsiphone://link/", "vztnewsiphone://story,5"})
        EXPECT_FALSE(Request::requestFromDeepLinkURL(Url(url))) << url;
}

} // namespace
} // namespace vzt
