#pragma once

#include "platform/ui/controls/ImageView.h"

namespace vzt {

class VZTBigStoryMember;

/// One tile of a big story's grid: a member's picture, darkened, with the icon of its kind.
class VZTBigStoryImageAndDataView : public ui::View {
public:
    using View::View;

    /// Null shows the placeholder.
    void configureForBigStoryMetadata(const VZTBigStoryMember* member);

    const std::shared_ptr<ui::ImageView>& itemImageView() const { return m_itemImageView; }
    const std::shared_ptr<ui::ImageView>& itemTypeImageView() const { return m_itemTypeImageView; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void setItemTypeImageViewForContentType(const QString& contentType);

    std::shared_ptr<ui::ImageView> m_itemImageView;
    std::shared_ptr<ui::ImageView> m_itemTypeImageView;
    std::shared_ptr<ui::View> m_gradientView;
};

} // namespace vzt
