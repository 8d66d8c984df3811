#pragma once

#include "platform/foundation/Url.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/images/Image.h"

#include <QList>

namespace vzt::ui {
class ImageView;
}

/// Fills image views from web addresses, through `RemoteImageLoader`. Main thread only. A view out of every window
/// lets go of what it loaded, and loads it again once it is back in one.
namespace vzt::remote_image {

struct Options {
    /// Shown until the picture is there, and kept when it fails. Without one the view is emptied.
    ui::Image placeholder;
    /// Spins in the middle of the view meanwhile.
    std::optional<ui::ActivityIndicatorView::Style> spinner;
    /// Called after the view has the picture, or with a null image after a failure. Never from inside `load`, and not
    /// for a load that was replaced or cancelled. When the view has let go of the picture, its coming back does not
    /// call it again unless the last call told of a failure; failing to come back does.
    std::function<void(const ui::Image&)> completion;
    /// For thumbnails: a picture larger than it takes to cover this many points is scaled down off the main thread.
    QSizeF coverSize;
};

/// Replaces the view's earlier load. A picture that is in memory shows at once. An invalid address fails.
void load(ui::ImageView& view, const Url& url, Options options = {});
/// The same for an address as feeds write it, which is percent-escaped first.
void load(ui::ImageView& view, const QString& address, Options options = {});

/// Call it before giving the view an image by hand. The view keeps what it shows.
void cancel(ui::ImageView& view);

/// The address of the view's latest load, finished or not.
Url loadedUrl(ui::ImageView& view);

/// Brings pictures into the disk cache, behind those that views wait for. Calls add to one another.
void prefetch(const QList<Url>& urls);

} // namespace vzt::remote_image
