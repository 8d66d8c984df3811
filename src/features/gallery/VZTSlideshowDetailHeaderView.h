#pragma once

#include "platform/ui/controls/Label.h"
#include "platform/ui/lists/CollectionViewCell.h"

namespace vzt {

class VZTItemModel;

/// A gallery's short title and title, at the screen's width. Both are shown cleaned, but measured as they are given.
class VZTSlideshowDetailHeaderView : public ui::CollectionReusableView {
public:
    static QSizeF contentSizeForSlideshow(const VZTItemModel& slideshow);

    void setShortTitle(const QString& shortTitle);
    void setTitle(const QString& title);
    QSizeF intrinsicContentSize() const override;

protected:
    void setUp() override;
    void layoutSubviews() override { updateFrames(); }

private:
    void updateFrames();

    QString m_shortTitle;
    QString m_title;
    std::shared_ptr<ui::Label> m_shortTitleLabelView;
    std::shared_ptr<ui::Label> m_titleLabelView;
};

} // namespace vzt
