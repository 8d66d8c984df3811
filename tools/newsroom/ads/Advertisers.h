#pragma once

#include <QByteArray>
#include <QString>

#include <span>

namespace vzt::newsroom::ads {

/// A business of Marrow Bay that does not exist.
struct Advertiser {
    QString id;
    QString name;
    QString slogan;
    QString callToAction;
    /// Of its sponsored story.
    QString headline;
    QString story;
    QString dark;
    QString light;
    QString accent;
    /// SVG shapes within 100 x 100.
    QString emblem;
};

/// The first is the one whose pre-roll there is.
std::span<const Advertiser> advertisers();

/// 320 x 50 points, as a PNG at three pixels to a point.
QByteArray bannerOf(const Advertiser& advertiser);
/// A square PNG.
QByteArray thumbnailOf(const Advertiser& advertiser);
QByteArray pageOf(const Advertiser& advertiser);

} // namespace vzt::newsroom::ads
