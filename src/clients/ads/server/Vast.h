#pragma once

#include "platform/foundation/Url.h"

#include <QHash>
#include <QList>
#include <QSize>

namespace vzt::ads {

/// Addresses to report to, by event: the creative's own, and "impression", "error" and "click".
using Trackers = QHash<QString, QList<Url>>;

/// A video or a picture. Every address in it is a web address or invalid.
struct Creative {
    QString title;
    Url source;
    /// Of a banner, in points.
    QSize size;
    Url clickThrough;
    Trackers trackers;
};

struct Creatives {
    QList<Creative> videos;
    QList<Creative> banners;
    /// To report to when the content starts.
    QList<Url> contentTrackers;
};

/// The inline ads of a VAST document, in its order. Nothing when the text is no such document.
std::optional<Creatives> readVast(const QByteArray& document);

} // namespace vzt::ads
