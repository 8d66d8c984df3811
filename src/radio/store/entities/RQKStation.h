#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/store/objects/StoredObject.h"

namespace vzt::radio {

class RQKCategory;

/// A station of the stored catalogue.
class RQKStation : public StoredObject {
public:
    static constexpr QLatin1String kEntityName{"RQKStation"};

    RQKStation()
        : StoredObject(kEntityName)
    {
    }

    /// Registers the entity's mapper. Every import calls it first.
    static void setupMaps();
    /// The caller gives a new one its `remoteID`.
    static std::shared_ptr<RQKStation> findOrCreateWithIdentifier(const QString& sid, ObjectContext& context);
    /// Updates the shared station of that sid. Null without a sid.
    static std::shared_ptr<RQStation> makeRQStationForManagedObject(const RQKStation& stored);

    /// The station's sid.
    TextAttribute remoteID{*this, "remoteID"};
    /// When the service last listed it. Unset for a custom station, which the purge thus spares.
    DateAttribute dateFetchMatched{*this, "dateFetchMatched"};
    TextAttribute name{*this, "name"};
    TextAttribute stationDescription{*this, "stationDescription"};
    TextAttribute tagline{*this, "tagline"};
    TextAttribute imagePath{*this, "imagePath"};
    TextAttribute link{*this, "link"};
    TextAttribute sref{*this, "sref"};
    TextAttribute sig{*this, "sig"};
    TextAttribute newsType{*this, "newsType"};
    TextAttribute finetune{*this, "finetune"};
    BooleanAttribute cancache{*this, "cancache"};
    IntegerAttribute minPlayTier{*this, "minPlayTier"};
    IntegerAttribute tone{*this, "tone"};
    IntegerAttribute vzwRbt{*this, "vzwRbt"};
    /// A custom station's attributes, and its type.
    TextAttribute userData1{*this, "userData1"};
    TextAttribute userData2{*this, "userData2"};
    ToMany<RQKCategory> categories{*this, "categories", RelationshipBase::Kind::Unordered, "RQKCategory", "stations"};
};

/// A category of the stored catalogue.
class RQKCategory : public StoredObject {
public:
    static constexpr QLatin1String kEntityName{"RQKCategory"};

    RQKCategory()
        : StoredObject(kEntityName)
    {
    }

    static void setupMaps();

    TextAttribute remoteID{*this, "remoteID"};
    DateAttribute dateFetchMatched{*this, "dateFetchMatched"};
    TextAttribute name{*this, "name"};
    TextAttribute sid{*this, "sid"};
    TextAttribute count{*this, "count"};
    TextAttribute imagePath{*this, "imagePath"};
    TextAttribute iconPath{*this, "iconPath"};
    ToMany<RQKStation> stations{*this, "stations", RelationshipBase::Kind::Ordered, "RQKStation", "categories"};
};

} // namespace vzt::radio
