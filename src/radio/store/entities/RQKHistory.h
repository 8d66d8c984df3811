#pragma once

#include "radio/store/entities/RQKTrack.h"

namespace vzt::radio {

/// What a track was played from.
class RQKHistoryContext : public StoredObject {
public:
    static constexpr QLatin1String kEntityName{"RQKHistoryContext"};

    RQKHistoryContext()
        : StoredObject(kEntityName)
    {
    }

    /// The caller fills a new one. Null when the store cannot be read.
    static std::shared_ptr<RQKHistoryContext> findOrCreateWithPlayable(
        const RQPlayable* playable, ObjectContext& context);
    /// Changes nothing unless it is a station, a playlist or an album.
    void updateWithContext(const RQPlayable* playable);
    /// Null for an unknown type.
    std::shared_ptr<RQPlayable> makePlayable() const;

    /// "station", "playlist", "album" or "track".
    TextAttribute contextType{*this, "contextType"};
    TextAttribute contextID{*this, "contextID"};
    TextAttribute name{*this, "name"};
    TextAttribute imageURL{*this, "imageURL"};
    ToMany<RQKHistory> history{*this, "history", RelationshipBase::Kind::Unordered, "RQKHistory", "context"};
};

/// One play of a track.
class RQKHistory : public StoredObject {
public:
    static constexpr QLatin1String kEntityName{"RQKHistory"};

    RQKHistory()
        : StoredObject(kEntityName)
    {
    }

    /// Cuts it to whole seconds.
    static QDateTime normalizeTime(const QDateTime& date) { return date.addMSecs(-date.time().msec()); }
    /// Inserts a row that belongs to `playedFrom`, in that one's context.
    static std::shared_ptr<RQKHistory> insertFor(
        const std::shared_ptr<RQKHistoryContext>& playedFrom, const QDateTime& start);

    DateAttribute startDate{*this, "startDate"};
    DateAttribute endDate{*this, "endDate"};
    /// The type and id of `context`.
    TextAttribute playbackContext{*this, "playbackContext"};
    TextAttribute playbackContextID{*this, "playbackContextID"};
    TextAttribute userInfo{*this, "userInfo"};
    ToOne<RQKHistoryContext> context{*this, "context", "RQKHistoryContext", "history"};
    /// Absent in rows that were seeded from the service's recents.
    ToOne<RQKTrack> track{*this, "track", "RQKTrack", "history"};
};

} // namespace vzt::radio
