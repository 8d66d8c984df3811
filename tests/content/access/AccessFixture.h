/*
 * Turns the callback interfaces of the configuration manager and the data provider into calls that
 * wait and return, so that tests read from top to bottom.
 */
#pragma once

#include "content/access/VZTConfigManager.h"
#include "content/access/VZTDataProvider.h"
#include "platform/foundation/Queue.h"
#include "tests/support/newsroom/TestNewsroom.h"

namespace vzt::test {

namespace news = newsroom::news;

inline std::optional<Error> fetchConfig()
{
    // The outer optional tells whether an answer came, the inner one whether it was an error. A
    // missing answer also returns nullopt, like success, and shows only as a failed expectation.
    std::optional<std::optional<Error>> outcome;
    VZTConfigManager::sharedManager().fetchConfigWithCompletion([&](const auto& error) { outcome.emplace(error); });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(std::nullopt);
}

/// Runs one of the provider's fetches to its answer, which must come later and on the main thread.
template <class Fetch, class... Arguments>
VZTDataProviderResponse fetch(Fetch operation, const Arguments&... arguments)
{
    std::optional<VZTDataProviderResponse> answer;
    (VZTDataProvider::defaultProvider().*operation)(arguments..., [&](const VZTDataProviderResponse& response) {
        EXPECT_TRUE(isMainThread());
        answer = response;
    });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    // Without an answer the caller gets an empty response, so a test goes on to its own checks.
    return answer.value_or(VZTDataProviderResponse());
}

} // namespace vzt::test
