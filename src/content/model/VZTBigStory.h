#pragma once

#include "mapping/KPModel.h"

namespace vzt {

/// A member of a big story as its tile shows it: a short record, or a whole item.
class VZTBigStoryMember {
public:
    virtual ~VZTBigStoryMember() = default;

    virtual QString contentType() const = 0;
    /// The picture's address.
    virtual QString image() const = 0;
    virtual QString label() const = 0;
    virtual QString title() const = 0;
    virtual bool isOnlyBigStoryMetadata() const = 0;
};

/// The short record of a member, which the big story's item carries before the story's own feed is loaded.
class VZTBigStoryMetadata : public KPModel, public VZTBigStoryMember {
public:
    KP_MODEL;

    KP_PROPERTY(QString, contentType, setContentType);
    KP_PROPERTY(QString, image, setImage);
    KP_PROPERTY(QString, label, setLabel);
    KP_PROPERTY(QString, title, setTitle);

    bool isOnlyBigStoryMetadata() const override { return true; }
    QString description() const;
};

/// A collection of items about one subject.
class VZTBigStory : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, title, setTitle);
    KP_PROPERTY(QString, label, setLabel);
    /// The feed of the big story's own section.
    KP_PROPERTY(QString, datalink, setDatalink);
    KP_LIST(VZTBigStoryMetadata, metadataCollection, setMetadataCollection);

    QString description() const;
};

} // namespace vzt
