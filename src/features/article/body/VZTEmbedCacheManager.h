#pragma once

#include "content/model/VZTItemModel.h"
#include "features/article/body/VZTItemEmbedsModel.h"

#include <map>
#include <mutex>
#include <set>
#include <variant>

namespace vzt {

/// Builds article bodies ahead of time on a worker, and keeps them in memory. Call it on the main thread.
class VZTEmbedCacheManager : public Object {
public:
    /// A stored body is replaced, never changed, apart from the heights that the page gives its segments.
    using Body = std::shared_ptr<const VZTItemEmbedsModel>;

    static VZTEmbedCacheManager& sharedManager();

    /// Builds what is missing or stale, beginning at `priorityIndex` and wrapping around. Each built item's
    /// `embedContentUpdateDelegate` then hears of it on the main thread. Big stories have no body.
    void addVZTItemModels(const VZTItemList& items, int priorityIndex);

    /// Null unless there is a body of the item's present stamp, at whatever font size. Works without an id too.
    Body embedsModelForItem(const VZTItemModel& item) const;
    Body getVZTItemEmbedsModelForItemGUID(qint64 guid, const QString& lastModifiedDate) const;

    /// Forgets the items that are not in the latest list.
    void dumpOldCachedContent();

protected:
    void setUp() override;

private:
    /// An item's id or, when it has none, its dateline and text.
    using Key = std::variant<qint64, std::pair<QString, QString>>;
    struct Job;

    static Key keyOf(const VZTItemModel& item);
    static Body build(const Job& job, const Body& earlier, int fontSize);

    Body find(const Key& key, const QString& stamp) const;
    void runPass(const std::vector<Job>& jobs, int fontSize);
    void store(const Key& key, Body body);

    mutable std::mutex m_mutex;
    std::map<Key, Body> m_vztEmbedCache;
    std::set<Key> m_currentRelevantEmbeds;
    Subscription m_memoryWarning;
    Subscription m_fontSizeChange;
};

} // namespace vzt
