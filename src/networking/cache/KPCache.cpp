/*
 * Holds what the caches have in common: the expiring item, the checks before a store, and the
 * lookup that honours expiry. `addObject` validates and then hands over to the subclass's
 * `addValidatedObject`, while `objectForKey` and `isObjectCurrentForKey` are built on its
 * `cacheItemForKey`. There is no lock here, so a subclass that needs the steps of a lookup to be
 * atomic must override it and hold its own.
 */
#include "networking/cache/KPCache.h"

#include <algorithm>

namespace vzt {

KPCacheItem::KPCacheItem(QVariant object, const std::optional<QDateTime>& expirationDate)
    : m_object(std::move(object))
    , m_expirationDate(expirationDate ? *expirationDate : clock::now())
{
}

std::shared_ptr<KPCacheItem> KPCacheItem::cacheItemWithObject(
    QVariant object, const std::optional<QDateTime>& expirationDate)
{
    return make<KPCacheItem>(std::move(object), expirationDate);
}

bool KPCacheItem::isExpired() const
{
    // The comparison includes zero so that an item made without a date, which gets the current
    // moment, is expired within that same instant.
    return clock::since(m_expirationDate) >= 0s;
}

void KPCacheItem::encodeWithCoder(Coder& coder) const
{
    coder.encode("object", m_object);
    coder.encode("expirationDate", m_expirationDate);
}

void KPCacheItem::decodeWithCoder(const Coder& coder)
{
    m_object = coder.value("object");
    // An unreadable date leaves the one set at construction; for a default-constructed item that
    // is a moment already reached, so it counts as expired.
    if (const QDateTime date = coder.value("expirationDate").toDateTime(); date.isValid())
        m_expirationDate = date;
}

QDateTime expirationDateIn(Seconds lifetime)
{
    constexpr Seconds kThousandYears = 1000 * 365 * 24h;
    // The bound keeps the millisecond count far inside `qint64`. A lifetime of 90 s passes
    // unchanged and adds 90,000 ms.
    const Seconds bounded = std::clamp(lifetime, -kThousandYears, kThousandYears);
    return clock::now().toUTC().addMSecs(qint64(bounded / 1ms));
}

bool KPCache::isObjectCurrentForKey(const QString& key)
{
    const Item item = cacheItemForKey(key);
    return item && !item->isExpired();
}

bool KPCache::addObject(const Item& item, const QString& key, std::optional<Error>* error)
{
    // The order matters: `addValidatedObject` runs only after both checks pass, so implementations
    // may dereference the item and rely on a non-empty key.
    return isObjectValid(item, error) && isKeyValid(key, error) && addValidatedObject(item, key, error);
}

QVariant KPCache::objectForKey(const QString& key, bool ignoreExpiration)
{
    const Item item = cacheItemForKey(key);
    if (!item)
        return {};
    if (!ignoreExpiration && item->isExpired()) {
        removeObjectForKey(key);
        return {};
    }
    return item->object();
}

bool KPCache::isKeyValid(const QString& key, std::optional<Error>* error) const
{
    return !key.isEmpty() || refuse(error, "Must have non-zero length key");
}

bool KPCache::isObjectValid(const Item& item, std::optional<Error>* error) const
{
    if (!item)
        return refuse(error, "Cannot cache nil item");
    return item->object().isValid() || refuse(error, "Cache item must have an object");
}

bool KPCache::refuse(std::optional<Error>* error, const QString& reason)
{
    if (error)
        *error = Error{KPCacheErrorDomain, 0, reason};
    return false;
}

} // namespace vzt
