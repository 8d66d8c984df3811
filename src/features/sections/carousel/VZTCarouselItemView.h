#pragma once

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <QDateTime>

namespace vzt {

class VZTItemModel;

/// One page of a carousel: the item's picture, or a big story's grid, over a box with its headline.
class VZTCarouselItemView : public ui::View {
public:
    using Date = std::optional<QDateTime>;
    static constexpr qreal kHeadlineBoxHeight = 60;

    using View::View;

    static qreal imageHeight();
    static qreal itemHeight();
    static qreal widthForTitleLabel();
    static qreal titleHeightForTitle(const QString& title, const Date& date, qreal width = widthForTitleLabel());

    const std::shared_ptr<VZTItemModel>& item() const { return m_item; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }
    virtual void setItem(const std::shared_ptr<VZTItemModel>& item);
    virtual qreal titleHeight() const;
    /// Of a box that fits the headline.
    qreal containerHeight() const;

    /// Each card is one button for readers, named by its headline, which a press opens as a tap does.
    bool accessibilityGroupsContent() const override { return true; }

protected:
    void setUp() override;
    void layoutSubviews() override;
    /// Makes the subviews. Overrides call their base first.
    virtual void commonInit();
    /// Where picture and box begin.
    virtual qreal xPadding() const { return 5; }
    virtual void setHeadlineWithTitle(const QString& title, const Date& date);

    std::shared_ptr<ui::ImageView> m_imageView;
    bool m_pictureFailed = false;
    std::shared_ptr<ui::Label> m_imageCreditLabel;
    std::shared_ptr<ui::ImageView> m_showLogoImageView;
    std::shared_ptr<ui::ImageView> m_itemTypeIconImageView;
    std::shared_ptr<ui::View> m_containerView;
    std::shared_ptr<ui::Label> m_titleLabel;
    /// The gap between the type icon and the credit below it. At 0 the icon reaches a little into the credit's line.
    qreal m_pageControlMinY = 0;

private:
    void decorateImageView();
    void showGrid();
    void showPicture();

    std::shared_ptr<VZTItemModel> m_item;
    std::shared_ptr<ui::View> m_gridView;
};

/// A page of the top stories' carousel, which it fills from edge to edge.
class VZTTopNewsCarouselItemView : public VZTCarouselItemView {
protected:
    void layoutSubviews() override;
    void commonInit() override;
    qreal xPadding() const override { return 0; }
};

} // namespace vzt
