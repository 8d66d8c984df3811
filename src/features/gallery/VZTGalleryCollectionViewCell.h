/*
 * Declares a cell that takes a picture's URL and hands out its image view, which is null until
 * `setUp` has run.
 */
#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"
#include "platform/ui/controls/ImageView.h"

namespace vzt {

/// One thumbnail of a gallery's page.
class VZTGalleryCollectionViewCell : public VZTCollectionViewCell {
public:
    void setImageUrl(const QString& url);
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }

protected:
    void setUp() override;

private:
    std::shared_ptr<ui::ImageView> m_imageView;
};

} // namespace vzt
