/*
 * Fetches sponsored stories, keeps them for a while and puts them into views. Prefetching and
 * placing share one load path, which answers from the cache, joins a fetch under way for the same
 * position, or starts a new one. A fetch reads the JSON and then the picture, and a good result
 * enters the cache before the waiting callers hear of it. Prefetched ads wait in the same cache
 * under their own index until a real index claims one.
 */
#include "clients/ads/native/NativeAdClient.h"

#include "clients/ads/AdTransport.h"
#include "clients/ads/native/NativeAdPlacement.h"
#include "clients/ads/native/NativeAdView.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Timer.h"
#include "platform/http/Connection.h"
#include "platform/ui/core/View.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::ads {

namespace {

/// Where a placement's prefetched ad waits for an index.
constexpr int kPrefetched = -1;

using AdCompletion = std::function<void(const std::shared_ptr<NativeAd>&)>;

// The ad is shared before its picture is there, so that the callback can add the thumbnail to the
// object it hands on. An ad whose picture fails counts as no ad.
void completeAd(const QString& placementKey, const QByteArray& answer, const AdCompletion& completion)
{
    auto read = readNativeAd(placementKey, answer);
    if (!read)
        return completion(nullptr);

    const auto ad = std::make_shared<NativeAd>(std::move(read->ad));
    fetchPicture(read->thumbnail, [ad, completion](const ui::Image& picture, const QByteArray&) {
        ad->thumbnail = picture;
        completion(picture ? ad : nullptr);
    });
}

/// Answers exactly once, later, and within the time-out.
void fetchAd(const QString& placementKey, AdCompletion completion)
{
    // Copies of this function share one pending completion, and the first call empties it. The
    // answer and the time-out can both call it, and the caller still hears one result.
    const AdCompletion once = [pending = std::make_shared<AdCompletion>(std::move(completion))](const auto& ad) {
        if (const auto call = std::exchange(*pending, nullptr))
            call(ad);
    };
    const Url url = withQuery(Url(configuration::value("nativeAds/url")), {{"placement", placementKey}});
    if (!url)
        return mainQueue().post([once] { once(nullptr); });

    const auto didAnswer = [placementKey, once](const http::Result& result) {
        completeAd(placementKey, result.isSuccess() ? result.body : QByteArray(), once);
    };
    const auto connection = http::fetch({.url = url}, didAnswer, kLargestAnswer);
    // The limit spans the JSON and the picture together. If the JSON came after 3 s and the
    // picture is still loading at 10 s, the caller hears null then, and the late picture is
    // dropped.
    after(NativeAdClient::kTimeout, [once, transfer = weak(connection.get())] {
        if (const auto running = transfer.lock())
            running->cancel();
        once(nullptr);
    });
}

} // namespace

std::optional<NativeAdAnswer> readNativeAd(const QString& placementKey, const QByteArray& answer)
{
    // Text that is no JSON, like the empty body handed over after a failed request, gives an empty
    // object, which the check below turns away.
    const QJsonObject fields = QJsonDocument::fromJson(answer).object();
    NativeAdAnswer read{.ad = {.placementKey = placementKey,
                            .title = fields["title"].toString(),
                            .advertiser = fields["advertiser"].toString(),
                            .link = webUrl(fields["link"].toString()),
                            .impressionTracker = webUrl(fields["impression"].toString()),
                            .clickTracker = webUrl(fields["click"].toString()),
                            .fetchedAt = clock::uptime()},
        .thumbnail = webUrl(fields["thumbnail"].toString())};
    // An ad without a link or trackers still passes, so code that uses those addresses must expect
    // invalid ones.
    if (read.ad.title.isEmpty() || read.ad.advertiser.isEmpty() || !read.thumbnail)
        return std::nullopt;
    return read;
}

NativeAdClient& NativeAdClient::sharedInstance()
{
    return sharedInstanceOf<NativeAdClient>();
}

void NativeAdClient::prefetchAdForPlacementKey(const QString& placementKey, std::weak_ptr<NativeAdDelegate> delegate)
{
    // While an unclaimed prefetched ad is still fresh, another prefetch gets that same ad and
    // fetches nothing.
    load({placementKey, kPrefetched}, [placementKey, delegate](const std::shared_ptr<NativeAd>& ad) {
        const auto listener = delegate.lock();
        if (listener && ad)
            listener->didPrefetchAdvertisement(*ad);
        else if (listener)
            listener->didFailToPrefetchForPlacementKey(placementKey);
    });
}

void NativeAdClient::placeAdInView(const std::shared_ptr<ui::View>& view, const QString& placementKey,
    std::weak_ptr<ui::ViewController> presentingViewController, int index, std::weak_ptr<NativeAdDelegate> delegate)
{
    const Position position{placementKey, index};
    NativeAdPlacement& placement = placementOf(view);
    placement.wanted = position;
    placement.presenter = std::move(presentingViewController);
    placement.delegate = delegate;
    if (const auto ad = cachedAd(position))
        placement.show(ad);

    // An ad shown from the cache above comes back through here and is shown again; its `wasShown`
    // mark keeps that from counting as a second impression. For an ad that arrives late, `wanted`
    // tells whether the view has been given another position meanwhile. The delegate hears in
    // either case.
    load(position, [position, delegate, target = weak(&placement)](const std::shared_ptr<NativeAd>& ad) {
        if (const auto current = target.lock(); ad && current && current->wanted == position)
            current->show(ad);

        const auto listener = delegate.lock();
        if (listener && ad)
            listener->didFetchAdForPlacementKey(position.first, position.second);
        else if (listener)
            listener->didFailToFetchAdForPlacementKey(position.first, position.second);
    });
}

NativeAdPlacement& NativeAdClient::placementOf(const std::shared_ptr<ui::View>& view)
{
    // Throws `std::bad_cast` when the view does not adopt `NativeAdView`.
    auto& parts = dynamic_cast<NativeAdView&>(*view);
    if (!parts.m_nativeAdPlacement)
        parts.m_nativeAdPlacement = make<NativeAdPlacement>(*view, parts);
    return *parts.m_nativeAdPlacement;
}

std::shared_ptr<NativeAd> NativeAdClient::cachedAd(const Position& position)
{
    // At an uptime of 500 s with a cache time of 120 s, ads fetched before 380 s are dropped. A
    // placement that shows one holds its own pointer to it.
    const Seconds oldest = clock::uptime() - m_cacheTime;
    std::erase_if(m_cache, [oldest](const auto& entry) { return entry.second->fetchedAt < oldest; });

    if (const auto cached = m_cache.find(position); cached != m_cache.end())
        return cached->second;
    // This position's own ad is on its way and would overwrite a prefetched one moved here, so
    // that one is left for another index.
    if (m_waiting.contains(position))
        return nullptr;
    // The moved ad keeps its `fetchedAt`: prefetched 100 s ago, it has 20 of its 120 s left here.
    auto prefetched = m_cache.extract({position.first, kPrefetched});
    return prefetched ? m_cache[position] = prefetched.mapped() : nullptr;
}

void NativeAdClient::load(const Position& position, Completion completion)
{
    if (const auto ad = cachedAd(position))
        return mainQueue().post([ad, completion] { completion(ad); });

    auto& waiting = m_waiting[position];
    waiting.push_back(std::move(completion));
    // Later callers for the position only join the list. The list is complete before the fetch
    // starts, and the fetch answers later, so `didLoad` finds an entry.
    if (waiting.size() == 1)
        fetchAd(position.first, [this, position](const std::shared_ptr<NativeAd>& ad) { didLoad(position, ad); });
}

void NativeAdClient::didLoad(const Position& position, const std::shared_ptr<NativeAd>& ad)
{
    if (ad)
        m_cache[position] = ad;
    // Taken out before the calls, so that a completion may ask for the same position again without
    // changing the list being walked. A failure leaves nothing in the cache, and the next request
    // fetches anew.
    const auto waiting = m_waiting.extract(position);
    for (const Completion& completion : waiting.mapped())
        completion(ad);
}

} // namespace vzt::ads
