/*
 * Holds the address, size and texts of one picture rendition, and tells its role from the type
 * word.
 */
#pragma once

#include "mapping/KPModel.h"

namespace vzt {

/// One rendition of an item's picture.
class VZTStoryImage : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, type, setType);
    KP_PROPERTY(QString, url, setUrl);
    /// In pixels.
    KP_PROPERTY(std::optional<int>, height, setHeight);
    KP_PROPERTY(std::optional<int>, width, setWidth);
    KP_PROPERTY(QString, credit, setCredit);
    KP_PROPERTY(QString, caption, setCaption);
    KP_PROPERTY(QString, socialLink, setSocialLink);

    bool isRetina() const { return isOfType(u"retina"); }
    bool isDetail() const { return isOfType(u"detail"); }
    bool isAlt() const { return isOfType(u"alt"); }

    QString description() const;

private:
    // Compares the whole word: "Retina" matches "retina", but "retina2" doesn't. A null type
    // matches none of the three roles.
    bool isOfType(QStringView word) const { return m_type.compare(word, Qt::CaseInsensitive) == 0; }
};

} // namespace vzt
