#pragma once

#include "mapping/KPModel.h"

#include <QDateTime>

namespace vzt {

/// A link to another story, listed below an article.
class VZTRelatedStory : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, url, setUrl);
    KP_PROPERTY(QString, type, setType);
    /// The picture's address, and that of its double-resolution form.
    KP_PROPERTY(QString, image, setImage);
    KP_PROPERTY(QString, retina, setRetina);
    KP_PROPERTY(QString, credit, setCredit);
    KP_PROPERTY(QString, pubDate, setPubDate);

    /// With named entities converted.
    QString title() const;
    void setTitle(QString title) { m_title = std::move(title); }
    std::optional<QDateTime> publicationDate() const;

private:
    QString m_title;
    mutable std::optional<QDateTime> m_publicationDate;
};

} // namespace vzt
