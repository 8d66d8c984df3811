#pragma once

#include "platform/foundation/Archive.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

#include <QDateTime>

namespace vzt {

inline const QString KPCacheErrorDomain = QStringLiteral("KPCacheErrorDomain");

/// A cached value with the moment when it expires.
class KPCacheItem : public Object, public Archivable {
public:
    /// Without a date the item is expired from the start.
    explicit KPCacheItem(QVariant object = {}, const std::optional<QDateTime>& expirationDate = std::nullopt);

    static std::shared_ptr<KPCacheItem> cacheItemWithObject(
        QVariant object, const std::optional<QDateTime>& expirationDate);

    const QVariant& object() const { return m_object; }
    const QDateTime& expirationDate() const { return m_expirationDate; }
    bool isExpired() const;

    QString archiveClassName() const override { return QStringLiteral("KPCacheItem"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

private:
    QVariant m_object;
    QDateTime m_expirationDate;
};

/// The moment `lifetime` from now. An absurd lifetime still gives a date.
QDateTime expirationDateIn(Seconds lifetime);

/// Expiring items under text keys. Every cache here is safe on any thread.
class KPCache : public Object {
public:
    using Item = std::shared_ptr<KPCacheItem>;

    /// Whether the key has an entry, expired or not.
    virtual bool hasObjectForKey(const QString& key) = 0;
    virtual void removeObjectForKey(const QString& key) = 0;
    virtual bool isObjectCurrentForKey(const QString& key);
    /// Answers whether the item was stored. Not every refusal sets `error`.
    bool addObject(const Item& item, const QString& key, std::optional<Error>* error = nullptr);
    /// Invalid when there is none. A lookup that honours expiry removes the expired entry it meets.
    virtual QVariant objectForKey(const QString& key, bool ignoreExpiration);
    virtual Item cacheItemForKey(const QString& key) = 0;
    virtual std::optional<Error> clear() = 0;

protected:
    virtual bool isKeyValid(const QString& key, std::optional<Error>* error) const;
    virtual bool isObjectValid(const Item& item, std::optional<Error>* error) const;
    virtual bool addValidatedObject(const Item& item, const QString& key, std::optional<Error>* error) = 0;

    /// Answers false, after telling why where that is wanted.
    static bool refuse(std::optional<Error>* error, const QString& reason);
};

} // namespace vzt
