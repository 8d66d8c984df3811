/*
 * Measures two ratios: the time the network manager needs for a set of downloads against plain
 * libcurl, and the time for the same cache work in a large cache against a small one. Each
 * benchmark prepares its server or caches first, so that just the repeated work is timed, and
 * ratioOf() compares the best runs. The work checks its own results, since a run that fails
 * quickly would look like a fast one.
 */
#include "networking/KPNetworkManager.h"
#include "networking/cache/KPDiskCache.h"
#include "networking/cache/KPHTTPCache.h"
#include "platform/foundation/Files.h"
#include "tools/bench/Bench.h"
#include "tools/newsroom/Newsroom.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <map>

using namespace vzt;

namespace {

constexpr int kRequests = 200;
constexpr int kAtOnce = 10;
constexpr qsizetype kBodySize = 32 << 10;

void require(bool condition)
{
    // The process ends here, as a figure from faulty work would mean nothing.
    if (!condition)
        qFatal("The measured work went wrong");
}

/// The ratio of the two best times. The runs alternate, so that the machine's load weighs on both alike.
double ratioOf(int runs, const std::function<void()>& work, const std::function<void()>& baseline)
{
    double best = std::numeric_limits<double>::max();
    double bestBaseline = best;
    for (int run = 0; run < runs; ++run) {
        // The minimum is kept because disturbances can only add time.
        best = std::min(best, bench::secondsOf(work));
        bestBaseline = std::min(bestBaseline, bench::secondsOf(baseline));
    }
    return best / bestBaseline;
}

size_t appendToBody(char* bytes, size_t, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(bytes, qsizetype(count));
    // libcurl passes 1 as the element size, so the count is the number of bytes. Returning
    // anything else would make it abort the transfer.
    return count;
}

void fetchWithCurl(CURLM* multi, const std::vector<Url>& urls)
{
    // Transfers hold pointers to their bodies, and a map does not move its entries when others are
    // added or removed.
    std::map<CURL*, QByteArray> bodies;
    size_t started = 0;
    size_t finished = 0;
    while (finished < urls.size()) {
        // Keeps at most ten transfers open: with 10 started and 3 finished, 7 are running and
        // three more begin.
        for (; started < urls.size() && started - finished < kAtOnce; ++started) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, qPrintable(urls[started].toString()));
            // An empty string turns proxies off, even one set in the environment, so that the
            // server is reached directly.
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[easy]);
            curl_multi_add_handle(multi, easy);
        }
        int count = 0;
        // Waits up to a second for network activity instead of spinning.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        curl_multi_perform(multi, &count);
        for (; const CURLMsg* message = curl_multi_info_read(multi, &count); ++finished) {
            // The handle is copied first, because the message is no longer valid once its handle
            // is removed.
            CURL* easy = message->easy_handle;
            // Extracting also deletes the entry. A later handle may get the same address and must
            // start with an empty body.
            require(bodies.extract(easy).mapped().size() == kBodySize);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
    }
}

void fetchWithManager(KPNetworkManager& manager, const std::vector<Url>& urls)
{
    size_t finished = 0;
    for (const Url& url : urls) {
        const auto request = KPNetworkRequest::requestWithURL(
            url, KPNetworkCallback::callbackWithTransformBlock(nullptr, [&](const auto& response) {
                require(response->body().size() == kBodySize && !response->isCachedResult);
                ++finished;
            }));
        // Set before the request is sent, so that no run leaves a response from which the next
        // could be answered without the network.
        request->cachesResponse = false;
        manager.executeRequest(request);
    }
    // The callbacks write to the local counter, so the function must not return before the last of
    // them has run.
    bench::runUntil([&] { return finished == urls.size(); });
}

double httpOverhead()
{
    newsroom::Newsroom server;
    server.applyConfiguration();
    server.serve("/block/*", {QByteArray(kBodySize, 'x'), "application/octet-stream"});
    std::vector<Url> urls;
    for (int index = 0; index < kRequests; ++index)
        urls.push_back(server.url("/block/" + QString::number(index)));

    const auto manager = make<KPNetworkManager>();
    // Both clients live through all fifteen runs, so connections can be reused and the best times
    // need not include setting them up.
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    // By default the pool shrinks with the number of transfers, and the baseline would pay for reconnecting.
    curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, long(2 * kAtOnce));
    return ratioOf(
        15, [&] { fetchWithManager(*manager, urls); }, [&] { fetchWithCurl(multi.get(), urls); });
}

/// Fills a response cache, and answers work that looks up and stores entries from all over it.
std::function<void()> cacheTraffic(int entries)
{
    // The entry count names the folder, which keeps the large and the small cache apart.
    const auto cache = make<KPHTTPCache>(KPDiskCache::withDiskPath(
        files::cachesDirectory() + "/" + QString::number(entries), KPCachedNetworkResponse::archiveClasses()));
    const auto response = make<KPNetworkResponse>();
    // Even 2000 entries of 4 KiB come to about 8 MiB, below the 20 MiB at which the disk cache
    // begins to drop files.
    response->data = QByteArray(4 << 10, 'x');
    const auto request = [](int index) {
        return KPNetworkRequest::requestWithURL(Url("http://news.test/feed/" + QString::number(index)), nullptr);
    };
    for (int index = 0; index < entries; ++index)
        cache->storeResponse(*response, *request(index));

    // Captured by value, so the cache lives on in the returned function after this one has ended.
    return [=] {
        constexpr int kSamples = 50;
        // The step grows with the cache, 40 for 2000 entries and 2 for 100, so both do 50 rounds
        // of work. The entry count must be at least 50, or the step would be 0.
        for (int index = 0; index < entries; index += entries / kSamples) {
            require(cache->responseForRequest(*request(index), false) != nullptr);
            cache->storeResponse(*response, *request(index));
        }
    };
}

double cacheGrowth()
{
    // Both caches are filled while the arguments are evaluated, before timing starts. As the work
    // is equal, a ratio of 1 would mean that size costs nothing.
    return ratioOf(9, cacheTraffic(2000), cacheTraffic(100));
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"http-overhead", 2, httpOverhead}, {"cache-growth", 1.5, cacheGrowth}});
}
