#pragma once

#include "platform/foundation/Clock.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/news/Copy.h"

#include <QJsonObject>
#include <QSize>

namespace vzt::newsroom::news {

/// The host of the social network whose posts the stories quote, and where the reporters have their handles.
inline constexpr char kPostsHost[] = "chirrup.test";

inline constexpr QSize kThumbnailSize{384, 216};
inline constexpr QSize kMainSize{640, 360};
inline constexpr QSize kRetinaSize{1024, 576};

/// What turns the texts into one newsroom's documents: where they are served, and the moment that ages count from.
struct Edition {
    QString site;
    QDateTime published;

    /// The address has a query already, because the application appends its options with "&".
    QString feedUrl(const QString& path) const { return site + path + "?edition=phone"; }
    QString link(const Record& item) const;
    QString pictureUrl(const QString& name, QSize size) const;
    QString pictureUrl(const Record& item, QSize size) const { return pictureUrl(item["picture"], size); }
    /// `kind` is "section", "show" or "author".
    QString badgeUrl(const QString& kind, const QString& name, int side) const;
    QString videoUrl(const QString& clip) const;
    /// Empty for a clip without captions.
    QString captionsUrl(const QString& clip) const;

    QDateTime dateOf(const Record& item) const;
    /// The paragraphs as HTML, with their placeholders filled.
    QString html(const QStringList& paragraphs) const;
};

/// "Sat, 26 Dec 2026 13:05:00 GMT"
QString longDate(const QDateTime& date);
/// "12/26/2026 13:05:00 GMT"
QString shortDate(const QDateTime& date);

/// Zero for the live stream.
Seconds durationOfClip(const QString& clip);

Reply jsonReply(const QJsonObject& document);

} // namespace vzt::newsroom::news
