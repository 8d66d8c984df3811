#pragma once

#include "platform/ui/images/Image.h"

#include <QStringList>

namespace vzt {

/// Stands in for a picture that has not loaded.
inline const QString kVZTDefaultImage = QStringLiteral("vzt_default_image_wmain");

/// The application's images. Screens ask `ui::Image::named` for them; ArtworkTable.cpp says how each is drawn.
namespace artwork {

/// Every name in the table.
QStringList names();
/// Draws an image afresh. Null for a name that is not in the table. Safe on any thread.
ui::Image render(const QString& name);

/// The words drawn on a page of the tutorial, for readers who cannot see them.
struct CoachMarkWords {
    QString title;
    QString text;
};
/// Empty for an image that is not such a page.
CoachMarkWords coachMarkWords(const QString& name);

} // namespace artwork
} // namespace vzt
