/*
 * Builds article bodies on a worker queue and keeps them in a map that is read by item key and
 * last-modified stamp. addVZTItemModels() copies what the worker needs into jobs and posts a pass;
 * runPass() builds and stores the bodies, then has the main queue tell the delegates. One mutex
 * guards the map and the set of keys in the latest list, which decides what a memory warning or a
 * change of font size throws out. That mutex is not recursive, so find() and store() must not be
 * called while it is held.
 */
#include "features/article/body/VZTEmbedCacheManager.h"

#include "content/model/VZTSharethroughItemModel.h"
#include "content/settings/VZTAppSettings.h"
#include "content/text/HTMLEntities.h"
#include "features/article/body/VZTEmbedBuilderUtil.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"

namespace vzt {

/// What a worker needs of an item, which itself stays on the main thread.
struct VZTEmbedCacheManager::Job {
    Key key;
    QString html;
    QString dateline;
    QString stamp;
    // False for an advertisement, whose body does not go into the cache.
    bool isStored;
    // Weak, so that a waiting pass does not keep a discarded item alive.
    std::weak_ptr<VZTItemModel> item;
};

namespace {

// A missing body has no font size, so callers need not test for null first.
bool hasFontSize(const VZTEmbedCacheManager::Body& body, int fontSize)
{
    return body && body->currentFontSize == fontSize;
}

void tellDelegateOf(const std::weak_ptr<VZTItemModel>& weakItem)
{
    // The item or its delegate may be gone by the time the main queue gets here; then nobody is
    // told.
    const auto item = weakItem.lock();
    if (const auto delegate = item ? item->embedContentUpdateDelegate().lock() : nullptr)
        delegate->articleEmbedContentHasBeenUpdated();
}

} // namespace

VZTEmbedCacheManager& VZTEmbedCacheManager::sharedManager()
{
    return sharedInstanceOf<VZTEmbedCacheManager>();
}

void VZTEmbedCacheManager::setUp()
{
    // Bodies of the latest list survive a change of font size at their old size, because build()
    // can resize their strings once the items are added again.
    const auto dump = [this](const Notification&) { dumpOldCachedContent(); };
    m_memoryWarning = notifications().observe(kApplicationDidReceiveMemoryWarningNotification, dump);
    m_fontSizeChange = notifications().observe(VZTAppSettingsStoryFontSizeDidChangeNotification, dump);
}

VZTEmbedCacheManager::Key VZTEmbedCacheManager::keyOf(const VZTItemModel& item)
{
    // Without an id the content itself is the key: two such items with equal dateline and text
    // share a body, and an edited text gets a new entry.
    return item.guid() ? Key(*item.guid()) : Key(std::pair(item.dateLine(), item.text()));
}

void VZTEmbedCacheManager::addVZTItemModels(const VZTItemList& items, int priorityIndex)
{
    const int fontSize = VZTAppSettings::storyFontSize();
    std::set<Key> relevant;
    std::vector<Job> jobs;
    for (size_t step = 0; step < items.size(); ++step) {
        // With 5 items and a priority of 3 the order is 3, 4, 0, 1, 2. A negative priority counts
        // as 0, and an empty list never reaches the division.
        const auto& item = items[(step + std::max(priorityIndex, 0)) % items.size()];
        if (!item)
            continue;
        // Noted before the skip below, or a body that is already up to date would be dumped as
        // unlisted.
        relevant.insert(keyOf(*item));
        // The lookup takes the mutex, which is why this method locks it only after the loop. A
        // body with an old stamp comes back null and is built again.
        if (item->isBigStory() || hasFontSize(embedsModelForItem(*item), fontSize))
            continue;
        const bool isAd = dynamic_cast<VZTSharethroughItemModel*>(item.get());
        jobs.push_back({keyOf(*item), item->text(), item->dateLine(), item->lastModDate(), !isAd, item});
    }

    const std::lock_guard lock(m_mutex);
    m_currentRelevantEmbeds = std::move(relevant);
    globalQueue().post(guarded(this, [this, jobs = std::move(jobs), fontSize] { runPass(jobs, fontSize); }));
}

void VZTEmbedCacheManager::runPass(const std::vector<Job>& jobs, int fontSize)
{
    for (const Job& job : jobs) {
        // Strings of this size are no longer wanted. The remaining jobs are neither built nor
        // announced, so their items have to be added again for the new size.
        if (VZTAppSettings::storyFontSize() != fontSize)
            return;
        if (const Body earlier = find(job.key, job.stamp); !hasFontSize(earlier, fontSize)) {
            const Body body = build(job, earlier, fontSize);
            if (job.isStored)
                store(job.key, body);
        }
        // Also when another pass got there first: that one may have had another copy of the item.
        mainQueue().post([item = job.item] { tellDelegateOf(item); });
    }
}

VZTEmbedCacheManager::Body VZTEmbedCacheManager::build(const Job& job, const Body& earlier, int fontSize)
{
    const auto body = std::make_shared<VZTItemEmbedsModel>();
    body->currentFontSize = fontSize;
    body->lastModifiedDate = job.stamp;
    auto& embeds = body->newsArticleAsEmbeds;
    auto& strings = body->newsArticleAsAttributtedStrings;

    // Segments are made anew even when the strings are reused, so that none carries a height
    // measured at the earlier font size.
    embeds = VZTEmbedBuilderUtil::buildEmbedsForDecodedHTMLString(
        POPMutableStringByDecodingHTMLEntities(job.html), job.dateline);
    // A feed may change a text under the same stamp, and the earlier strings then belong to other segments.
    const auto isSame = [](const auto& a, const auto& b) { return a->content() == b->content(); };
    // Images have null content and compare equal whatever they show, which is enough here because
    // their strings are empty.
    if (earlier && std::ranges::equal(earlier->newsArticleAsEmbeds, embeds, isSame)) {
        // A copy, since a page may still hold the earlier body.
        strings = earlier->newsArticleAsAttributtedStrings;
        VZTEmbedBuilderUtil::updateAttributedStringFontSizeForAttributedStrings(strings, fontSize);
    } else {
        strings = VZTEmbedBuilderUtil::buildAttributedStringContentForArticleAsEmbeds(embeds, fontSize);
    }
    return body;
}

void VZTEmbedCacheManager::store(const Key& key, Body body)
{
    const int wantedFontSize = VZTAppSettings::storyFontSize();
    const std::lock_guard lock(m_mutex);
    // A new key starts out null and gets its body before the lock is released; find() relies on no
    // entry being null. With step 3 wanted, a late pass for step 2 finds an entry of step 3 with
    // the same stamp and leaves it.
    Body& entry = m_vztEmbedCache[key];
    // Passes run side by side. A slower one must not undo a new font size, or the heights that the page has measured.
    if (!hasFontSize(entry, wantedFontSize) || entry->lastModifiedDate != body->lastModifiedDate)
        entry = std::move(body);
}

VZTEmbedCacheManager::Body VZTEmbedCacheManager::find(const Key& key, const QString& stamp) const
{
    const std::lock_guard lock(m_mutex);
    const auto entry = m_vztEmbedCache.find(key);
    // The caller shares ownership, so the body outlives an entry that is dumped or replaced.
    return entry != m_vztEmbedCache.end() && entry->second->lastModifiedDate == stamp ? entry->second : nullptr;
}

VZTEmbedCacheManager::Body VZTEmbedCacheManager::embedsModelForItem(const VZTItemModel& item) const
{
    return find(keyOf(item), item.lastModDate());
}

VZTEmbedCacheManager::Body VZTEmbedCacheManager::getVZTItemEmbedsModelForItemGUID(
    qint64 guid, const QString& lastModifiedDate) const
{
    // The number becomes a key of the id kind, so items without an id are not found this way.
    return find(guid, lastModifiedDate);
}

void VZTEmbedCacheManager::dumpOldCachedContent()
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(
        m_vztEmbedCache, [this](const auto& entry) { return !m_currentRelevantEmbeds.contains(entry.first); });
}

} // namespace vzt
