#pragma once

#include "features/article/cells/CellDelegates.h"
#include "kit/widgets/VZTCollectionViewCell.h"

namespace vzt {

class VZTArticleDetailImageView;
class VZTEmbed;
class VZTItemModel;

/// An article's lead picture, or one within its body.
class VZTArticleDetailImageViewCell : public VZTCollectionViewCell {
public:
    const std::shared_ptr<VZTArticleDetailImageView>& imageView() const { return m_imageView; }
    void setCellDelegate(std::weak_ptr<VZTArticleDetailsImageViewCellDelegate> delegate) { m_cellDelegate = delegate; }

    void configureImageViewForArticle(const VZTItemModel& article);
    /// When the picture arrives, the segment gets the height that shows all of it in a row of that width.
    void configureImageViewForEmbed(const std::shared_ptr<VZTEmbed>& embed, unsigned width);

    static unsigned heightForLeadImageWithWidth(unsigned width);
    static unsigned defaultHeightForInlineImageWithWidth(unsigned width);

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    /// `didLoad` hears the picture's size.
    void show(const QString& url, const QString& caption, const QString& credit, std::function<void(QSize)> didLoad);
    void articleImageDidLoad(VZTEmbed& embed, unsigned width, QSize picture);

    std::shared_ptr<VZTArticleDetailImageView> m_imageView;
    std::weak_ptr<VZTArticleDetailsImageViewCellDelegate> m_cellDelegate;
    qreal m_verticalMargin = 0;
};

} // namespace vzt
