/*
 * Fills a gallery thumbnail: `setUp` builds a rounded black cell whose photo covers it, and
 * `setImageUrl` fits the photo to the cell and starts the load.
 */
#include "features/gallery/VZTGalleryCollectionViewCell.h"

#include "clients/images/RemoteImage.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/ViewUtilities.h"

namespace vzt {

void VZTGalleryCollectionViewCell::setUp()
{
    VZTCollectionViewCell::setUp();
    applyRoundedCorners(*this);
    contentView()->setBackgroundColor(Qt::black);
    m_imageView = contentView()->add<ui::ImageView>();
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFill);
}

void VZTGalleryCollectionViewCell::setImageUrl(const QString& url)
{
    // The cell must have its size by now, since the frame and `coverSize` are both taken from it
    // here.
    m_imageView->setFrame(bounds());
    remote_image::load(*m_imageView, url,
        {.placeholder = ui::Image::named(kVZTDefaultImage),
            .spinner = ui::ActivityIndicatorView::Style::White,
            .coverSize = size()});
}

} // namespace vzt
