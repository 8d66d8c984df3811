#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"
#include "platform/ui/text/AttributedString.h"

#include <QDateTime>

namespace vzt {

namespace ui {
class Label;
}

class VZTItemModel;
class VZTVideo;

/// A headline under a line with its programme, section and date. With a video it describes that, and the item only
/// supplies a missing date. Either may be null.
class VZTArticleDetailTitleCell : public VZTCollectionViewCell {
public:
    /// Lays the labels out for the cell's present width.
    void configureLogoDateViewForArticle(const VZTItemModel* article, const VZTVideo* video);

    static QSizeF sizeForWidth(unsigned width, const VZTItemModel* article, const VZTVideo* video);
    static QString titleFromArticle(const VZTItemModel* article, const VZTVideo* video);
    static ui::AttributedString logoDateStringFromArticle(const VZTItemModel* article, const VZTVideo* video);
    /// Empty when neither has a date.
    static QString stringPublicationDateFromVideo(std::optional<QDateTime> videoDate, const VZTItemModel* item);

protected:
    void setUp() override;

private:
    std::shared_ptr<ui::Label> m_logoDateLabel;
    std::shared_ptr<ui::Label> m_titleLabel;
};

} // namespace vzt
