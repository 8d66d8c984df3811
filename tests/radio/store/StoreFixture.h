/*
 * Gives the store tests a common base: it installs the stores before a case runs and offers short
 * ways to read them. Objects come back typed from the shared data manager, and lists of items are
 * flattened to text so that a case can compare them in one line.
 */
#pragma once

#include "radio/catalogue/stations/RQStation.h"
#include "radio/store/Stores.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {

using test::isRelaunched;
using test::NotificationLog;
using test::relaunch;
using test::settle;
using test::waitUntil;

class StoreFixture : public test::RadioFixture {
protected:
    StoreFixture() { installStores(); }

    static RQKCoreDataManager& data() { return RQKCoreDataManager::sharedInstance(); }
    static RQKCategoryStore& categories() { return RQKCategoryStore::sharedStore(); }

    template <class T>
    static ListOf<T> stored()
    {
        return data().arrayForClass<T>().value();
    }

    // The id doubles as the name, so a station made from "a" also shows up as "a" in names().
    static std::shared_ptr<RQStation> station(const QString& name)
    {
        const auto made = RQStation::stationFromId(name);
        made->stationName = name;
        return made;
    }

    /// The names of the items, joined by commas.
    static QString names(const ListOf<CatalogueItem>& items)
    {
        QStringList list;
        for (const auto& item : items) {
            const auto* category = item->as<StationCategory>();
            list << (category ? orEmpty(category->name) : item->as<RQPlayable>()->displayName());
        }
        return list.join(',');
    }
    // A missing category gives "(none)" and an empty one gives "", so the two cannot be confused.
    static QString names(const std::shared_ptr<StationCategory>& category)
    {
        return category ? names(category->itemList) : "(none)";
    }

    static QVariantMap json(const QByteArray& text) { return QJsonDocument::fromJson(text).object().toVariantMap(); }
};

} // namespace vzt::radio
