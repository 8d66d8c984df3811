/*
 * Decides whether a name may be given to a custom item, and shows an alert when it may not.
 * `validateName` holds the whole check, while the subclasses supply the category to compare with
 * and the wording of the refusals. The names to compare come from that category plus the items the
 * caller adds. When an existing item is renamed, `originalName` has to be set before validating,
 * or the item clashes with itself.
 */
#include "radio/beacons/validators/RQCustomItemNameValidator.h"

#include "platform/foundation/Configuration.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/ServiceAlerts.h"
#include "radio/store/categories/RQKCategoryStore.h"

namespace vzt::radio {
namespace {

/// The text for `key`, or `fallback` when the strings have none.
QString localizedString(const QString& key, const QString& fallback)
{
    // A result equal to the key counts as a missing text.
    const QString text = bundle::localizedString(key);
    return text == key ? fallback : text;
}

// Only stations and playlists have a name here; other kinds of item drop out of the comparison.
OptionalText nameOf(const CatalogueItem& item)
{
    if (const auto* station = item.as<RQStation>())
        return station->name();
    if (const auto* playlist = item.as<RQPlaylist>())
        return playlist->name;
    return std::nullopt;
}

void refuse(const QString& message)
{
    ServiceAlerts::show(QString(), message);
}

} // namespace

QStringList RQCustomItemNameValidator::listToCompareUsingAdditionalComparisons(
    const ListOf<CatalogueItem>& additionalComparisons) const
{
    // Without an original name this stays empty, which equals no item's name, so nothing is left
    // out below.
    const OptionalText original = originalName ? std::optional(originalName->toLower()) : std::nullopt;
    ListOf<CatalogueItem> items;
    // Without a category only the caller's items are compared.
    if (const auto category = categoryForComparison())
        items = category->itemList;
    items.insert(items.end(), additionalComparisons.begin(), additionalComparisons.end());

    QStringList names;
    for (const auto& item : items) {
        const OptionalText name = item ? nameOf(*item) : std::nullopt;
        // Lower-casing both sides lets the item being edited change only its letter case: with the
        // original "Road Trip", an item "road trip" is not listed. Null items and empty names are
        // skipped as well.
        if (name && !name->isEmpty() && name->toLower() != original)
            names.append(*name);
    }
    return names;
}

bool RQCustomItemNameValidator::validateName(
    const QString& name, const ListOf<CatalogueItem>& additionalComparisons) const
{
    if (name.isEmpty()) {
        refuse(noEntryMessage());
        return false;
    }
    // Both sides are lower-cased, so "ROCK" is refused when "Rock" exists. The first clash ends
    // the search, so the listener sees a single alert.
    const QString proposal = name.toLower();
    for (const QString& existing : listToCompareUsingAdditionalComparisons(additionalComparisons)) {
        if (existing.toLower() == proposal) {
            refuse(alreadyExistsMessage(existing));
            return false;
        }
    }
    return true;
}

QString RQCustomItemNameValidator::noEntryMessage() const
{
    return bundle::localizedString("Please name your item first");
}

QString RQCustomItemNameValidator::alreadyExistsMessage(const QString&) const
{
    return bundle::localizedString("An item with that name already exists");
}

// Stations are compared with custom stations only; a playlist of the same name is no clash unless
// the caller adds it.
std::shared_ptr<StationCategory> RQCustomStationNameValidator::categoryForComparison() const
{
    return RQKCategoryStore::sharedStore().customStations();
}

QString RQCustomStationNameValidator::noEntryMessage() const
{
    return bundle::localizedString("Please give your new station a name first");
}

QString RQCustomStationNameValidator::alreadyExistsMessage(const QString&) const
{
    // The English sentence is used when the strings have no entry for this key.
    return localizedString("ALERT_STATION_ALREADY_EXISTS",
        QStringLiteral("You already have a station with this name.  Please choose a different name."));
}

// The counterpart for playlists: custom stations are not looked at.
std::shared_ptr<StationCategory> RQCustomPlaylistNameValidator::categoryForComparison() const
{
    return RQKCategoryStore::sharedStore().customPlaylists();
}

QString RQCustomPlaylistNameValidator::noEntryMessage() const
{
    return bundle::localizedString("Please give your new playlist a name first");
}

QString RQCustomPlaylistNameValidator::alreadyExistsMessage(const QString&) const
{
    return localizedString("ALERT_PLAYLIST_ALREADY_EXISTS",
        QStringLiteral("You already have a playlist with this name.  Please choose a different name."));
}

} // namespace vzt::radio
