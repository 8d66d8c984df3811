/*
 * Merges a page of feed entries into the stored cards and renumbers them so that the order of
 * display can be read from the cards themselves. An entry is matched to a stored card or gets a
 * new one, is filled by the registered mapper, adjusted for display if its type is known, and
 * given the next number. The changes stay in the caller's context, which the caller has to save.
 */
#include "radio/store/discover/CardWriter.h"

#include "platform/foundation/CharacterReferences.h"
#include "radio/base/text/Format.h"
#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/entities/RQKCard.h"

namespace vzt::radio {
namespace {

// The place in the feed is kept as text in userInfo. Text that is no number counts as 0.
qint64 orderNumberOf(const RQKCard& card)
{
    return card.userInfo.value().toLongLong();
}

/// A suggestion is described by its tagline.
QVariantMap withTaglineAsDescription(QVariantMap entry)
{
    QVariantMap content = entry["content"].toMap();
    if (!content.value("tagline").isNull()) {
        content.insert("description", content.value("tagline"));
        entry.insert("content", content);
    }
    return entry;
}

std::shared_ptr<RQKCard> findOrInsert(const QString& id, ListOf<RQKCard>& cards, ObjectContext& context)
{
    // The exact pass covers all cards before case is ignored, so "ab" prefers a card "ab" even if
    // "AB" comes earlier.
    for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        const auto found = std::ranges::find_if(
            cards, [&](const auto& card) { return card->remoteID.value().compare(id, sensitivity) == 0; });
        if (found != cards.end())
            return *found;
    }
    // The new card joins the list, so a later entry of the same page with this id finds it instead
    // of adding another.
    const auto card = cards.emplace_back(context.insert<RQKCard>());
    card->remoteID = id;
    return card;
}

void prepareForDisplay(RQKCard& card, const QVariantMap& entry)
{
    static const QStringList headedByLabel = {"FRANCHISE", "NEWS", "RECOMMENDATION", "FEATURED_STATION", "ACTIVITY"};
    const QString type = card.cardType.value();
    if (type == u"STATION" || headedByLabel.contains(type)) {
        if (card.title())
            card.title = decodeCharacterReferences(card.title.value());
        if (headedByLabel.contains(type))
            card.headline = card.label();
    } else if (card.isTwitterCard()) {
        // The mapper has already unescaped the post, and taken its picture and headline.
        if (const auto link = textFormOf(valueForKeyPath(entry, "content.seoLink")))
            card.userInfo1 = link;
        card.userInfo2.setVariant(card.twitterJSONWithMediaEntities(false).value_or(QVariantMap()).value("text"));
    }
}

} // namespace

std::optional<Error> writeCards(
    const QVariantList& page, bool areNewer, const QStringList& knownCardTypes, ObjectContext& context)
{
    auto cards = context.fetch<RQKCard>(
        {.isBefore = [](const RQKCard& a, const RQKCard& b) { return orderNumberOf(a) < orderNumberOf(b); }});
    if (!cards)
        return context.error();

    // Numbers are raised before use. A newer page starts at 2; an older page after a last card
    // numbered 7 starts at 8.
    qint64 number = areNewer || cards->empty() ? 1 : std::max<qint64>(orderNumberOf(*cards->back()), 1);
    const auto placeNext = [&](RQKCard& card) { card.userInfo = stringWithFormat("%09ld", {++number}); };
    ListOf<RQKCard> others = *cards;
    const QDateTime now = clock::now().toUTC();

    for (const QVariant& value : page) {
        const QVariantMap entry = value.toMap();
        const QString type = entry["cardType"].toString();
        const auto id = textFormOf(entry["cardId"]);
        if (!id || type == u"AD")
            continue;

        const auto card = findOrInsert(*id, *cards, context);
        const bool isSuggestion = type == u"RECOMMENDATION" || type == u"ACTIVITY";
        RQKCoreDataManager::sharedInstance().setInformationFromDictionary(
            isSuggestion ? withTaglineAsDescription(entry) : entry, *card);
        // Cards of other types are stored as well, just without these adjustments, which need the
        // values that the mapper has set.
        if (knownCardTypes.contains(card->cardType.value()))
            prepareForDisplay(*card, entry);
        card->syncDate = now;
        placeNext(*card);
        std::erase(others, card);
    }
    if (areNewer) {
        // What the page did not contain follows in its old order. With A and B stored, a newer
        // page of C and A gives C 2, A 3 and B 4. Had A stayed in this list, it would be numbered
        // twice.
        for (const auto& card : others)
            placeNext(*card);
    }
    return std::nullopt;
}

} // namespace vzt::radio
