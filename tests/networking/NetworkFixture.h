/*
 * Gives network tests a server, a manager and short ways to send requests and wait for their
 * answers. prepare() builds a request whose callback records the response in a Call, execute()
 * hands it to the manager, start() does both, and get() also waits for the answer. The fixture
 * owns the calls, so references to them and to their responses hold until the test ends.
 */
#pragma once

#include "networking/KPNetworkManager.h"
#include "networking/cache/KPDiskCache.h"
#include "networking/cache/KPHTTPCache.h"
#include "networking/reachability/KPANReachability.h"
#include "platform/foundation/Queue.h"
#include "tests/support/newsroom/TestNewsroom.h"

#include <deque>

namespace vzt::test {

/// A request, and what has come of it.
struct Call {
    std::shared_ptr<KPNetworkRequest> request;
    std::shared_ptr<KPCancellableOperation> handle;
    std::shared_ptr<KPNetworkResponse> response;

    /// Throws when no answer comes, which fails the test.
    const KPNetworkResponse& answer() const
    {
        if (!waitUntil([this] { return response != nullptr; }))
            throw std::runtime_error("The request was not answered");
        return *response;
    }
};

/// A manager on a reachable network, and a newsroom that serves "news" at /feed.
class NetworkFixture : public testing::Test {
protected:
    using Configuration = KPHTTPOperationConfiguration;

    // The pattern also covers longer paths that begin with /feed.
    NetworkFixture()
    {
        KPANReachability::sharedInstance().setHostName({});
        server.serve("/feed*", {"news"});
    }

    // Kept apart from execute() so that a test can still change the request before it is sent.
    Call& prepare(
        const QString& path, Configuration configuration = {}, KPNetworkCallback::TransformBlock transform = {})
    {
        Call& call = m_calls.emplace_back();
        call.request = KPNetworkRequest::requestWithURL(server.url(path),
            KPNetworkCallback::callbackWithTransformBlock(std::move(transform), [&call](const auto& response) {
                // Each callback must arrive on the main thread and only once; running the same
                // call a second time would trip the second check.
                EXPECT_TRUE(isMainThread());
                EXPECT_FALSE(call.response);
                call.response = response;
            }));
        call.request->configuration = std::move(configuration);
        return call;
    }

    Call& execute(Call& call)
    {
        call.handle = manager->executeRequest(call.request);
        return call;
    }

    Call& start(const QString& path, Configuration configuration = {}, KPNetworkCallback::TransformBlock transform = {})
    {
        return execute(prepare(path, std::move(configuration), std::move(transform)));
    }

    const KPNetworkResponse& get(const QString& path, int policy = KPHTTPCachePolicyPreloadIfCurrent)
    {
        return start(path, {.cachePolicy = policy}).answer();
    }

    // The cast is to a reference, so a manager with another kind of cache throws here instead of
    // giving a null pointer.
    KPDiskCache& disk() const { return dynamic_cast<KPDiskCache&>(*manager->cache()->cache()); }
    bool isStored(const QString& path) const { return disk().hasObjectForKey(server.url(path).toString()); }
    // Zero stands for a response without an error.
    static int errorCode(const KPNetworkResponse& response) { return response.error ? response.error->code : 0; }

    TestNewsroom server;
    std::shared_ptr<KPNetworkManager> manager = make<KPNetworkManager>();

private:
    // The callbacks hold references to their calls. A deque leaves existing elements in place when
    // it grows at the end; a vector would move them.
    std::deque<Call> m_calls;
};

} // namespace vzt::test
