#pragma once

#include "content/config/VZTArchivedModel.h"

namespace vzt {

class VZTCollectionPlatforms : public VZTArchivedModel {
public:
    KP_MODEL;

    /// The tag that the reader's profile gets when the event is reached.
    KP_PROPERTY(QString, pushTagName, setPushTagName);

protected:
    std::vector<ArchiveKey> archiveKeys() const override { return {{"push-tag-name", "pushTagName"}}; }
};

/// An engagement event that is counted on the device.
class VZTEvent : public VZTArchivedModel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, eventId, setEventId);
    /// By these four the counter recognises the event in analytics calls.
    KP_PROPERTY(QString, contentType, setContentType);
    KP_PROPERTY(QString, contentSection, setContentSection);
    KP_PROPERTY(QString, videoPlayerLocation, setVideoPlayerLocation);
    KP_PROPERTY(QString, event, setEvent);
    KP_PROPERTY(QString, eventThreshold, setEventThreshold);
    KP_PROPERTY(std::shared_ptr<VZTCollectionPlatforms>, collectionPlatforms, setCollectionPlatforms);
    /// Kept by the counter, and not archived.
    KP_PROPERTY(int, currentCount, setCurrentCount);

    /// How many occurrences reach the event; -1 when no threshold is given.
    int threshhold() const;
    QString description() const;

protected:
    std::vector<ArchiveKey> archiveKeys() const override;
};

} // namespace vzt
