/*
 * Fetches recommendations for one link and checks the answer, the reported click and the failures.
 * A helper turns the callback into a return value, so each test sets up the server first and then
 * reads the response directly.
 */
#include "clients/recommendations/Recommendations.h"

#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

using namespace newsroom::services;

// The question mark, ampersand, equals sign and space come back unchanged as one query value only
// if the link is escaped when it is sent.
const QString kLink = "http://news.test/story?id=1&a=b c";

RecommendationResponse ask()
{
    std::optional<RecommendationResponse> answer;
    recommendations::fetch(kLink, "SDK_1", [&](const RecommendationResponse& response) { answer = response; });
    EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(RecommendationResponse());
}

TEST(Recommendations, ArriveAndReportTheirClicks)
{
    test::TestNewsroom server;
    const RecommendationResponse response = ask();
    ASSERT_EQ(response.recommendations.size(), 6);
    EXPECT_EQ(server.requests(kRecommendationsPath).first().query["url"], kLink);
    EXPECT_TRUE(recommendations::registerClick(response.recommendations.front()).isWeb());
    EXPECT_TRUE(server.waitForRequests(kRecommendationClickPath));
}

TEST(Recommendations, FailWhenOffOrBabblingAndLeadOnlyToTheWeb)
{
    // No test server has been made at this point, so the error must come without one.
    EXPECT_TRUE(ask().error);
    test::TestNewsroom server;
    for (const char* body : {"<html>", "{}"}) {
        server.setFault(kRecommendationsPath, {.body = body});
        EXPECT_TRUE(ask().error);
    }
    // The number is not an object and the second entry doesn't lead to a web address, so both are
    // dropped and the list ends up empty.
    server.setFault(kRecommendationsPath,
        {.body = R"({"recommendations": [7, {"content": "Win", "url": "vztnewstags://change_tags"}]})"});
    EXPECT_TRUE(ask().recommendations.empty());
}

} // namespace
} // namespace vzt
