#pragma once

#include "mapping/KPModel.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace vzt {

/// One hit of the site's search service.
class VZTSearchResult : public KPModel {
public:
    KP_MODEL;

    /// In the document's order. Empty also when the data is no list of results.
    static std::vector<std::shared_ptr<VZTSearchResult>> deserializeArrayFromJSONData(const QByteArray& data);

    KP_PROPERTY(QString, title, setTitle);
    KP_PROPERTY(QString, link, setLink);
    /// The item's identifier.
    KP_PROPERTY(QString, guid, setGuid);
    KP_PROPERTY(std::optional<QDateTime>, pubDate, setPubDate);
    KP_PROPERTY(QString, category, setCategory);
    /// "Story", "Video" or "Image".
    KP_PROPERTY(QString, type, setType);

    /// "Video from Local", or the type alone where there is no category.
    QString typeString() const;
};

} // namespace vzt
