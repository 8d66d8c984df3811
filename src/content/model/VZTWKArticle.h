#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vzt {

/// An article on its way from the cached watch feed to the watch. A null text is an absent one.
struct VZTWKArticle {
    /// From what `VZTItemModel::serializeToDictionaryForWatch` made.
    void populateArticleFromDictionary(const QVariantMap& dictionary);
    /// The reply's form. An unknown "id" is written as -1, which no item has, and an unknown date as empty text.
    QVariantMap dictionaryFromArticle() const;

    QString title;
    std::optional<qint64> articleId;
    QString imageUrl;
    std::optional<QDateTime> lastModified;
    bool isStarred = false;
    QString newsSection;
    QString link;
    QString tagLine;
    QString contentType;
    /// The section word, "|" and the tag line.
    QString label;
    std::optional<QVariantMap> analytics;
    QString summary;
    QString slug;
};

} // namespace vzt
