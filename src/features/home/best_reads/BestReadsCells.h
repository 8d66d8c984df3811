#pragma once

#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "features/sections/cells/VZTControlsOverlayView.h"

namespace vzt {

class VZTItemModel;

/// A title above its authors' handles, which open the authors' pages.
class BestReadsCell : public VZTBasicChannelItemCell {
public:
    BestReadsCell();

protected:
    /// What an item's texts need at one width.
    struct TextHeights {
        qreal title = 0;
        qreal handles = 0;
    };

    static constexpr qreal kTextMargin = 12;

    static TextHeights measure(const VZTItemModel& item, const ui::Font& font, qreal cellWidth);
    /// With the margins above and below.
    static qreal heightOf(TextHeights texts);

    void addTextsTo(ui::View& card);
    void showTexts(const std::shared_ptr<VZTItemModel>& item, const ui::Font& font);
    void layOutTexts(qreal top, qreal handleTouchHeight);

    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_authors;

private:
    std::shared_ptr<VZTItemModel> m_item;
    std::shared_ptr<ui::Button> m_twitterButton;
};

/// A card with a picture. A long press lays the share and star overlay over it, unless it shows a big story.
class VZTBestReadsFeaturedCollectionViewCell : public BestReadsCell, public VZTControlsOverlayViewDelegate {
public:
    static qreal heightForItem(const VZTItemModel& item, bool isMainFeature, qreal width);

    void configureForItem(const std::shared_ptr<VZTItemModel>& item, bool isMainFeature);
    void prepareForReuse() override;
    void toggleMenu() override;

    bool isCurrentlyFollowing() override { return isStoryStarred(); }
    void didTapOnFollow() override { followTapped(); }
    void didTapOnShare() override { shareTapped(); }
    void overlayViewWillClose(VZTControlsOverlayView&) override { setMenuIsShown(false); }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    static qreal imageHeightForWidth(qreal width);
    static ui::Font titleFontForIsMainFeature(bool isMainFeature);

    std::shared_ptr<ui::ImageView> m_imageView;
    std::shared_ptr<ui::ImageView> m_bigStoryIcon;
    std::shared_ptr<VZTControlsOverlayView> m_controlsOverlayView;
    bool m_disableShareAndFollowForBigStory = false;
};

/// A plain row, whose card slides aside for the share and star buttons.
class VZTBestReadsClassicCollectionViewCell : public BestReadsCell {
public:
    static qreal heightForItem(const VZTItemModel& item, qreal width);

    void configureForItem(const std::shared_ptr<VZTItemModel>& item);

protected:
    void setUp() override;
    void layoutSubviews() override;
    void applyStateImagesForActionButtonsStarred(bool starred) override;
    void animateContainerViewForOpenMenuState() override;
    void animateContainerViewForClosedMenuState() override;
    bool menuIsInterruptible() const override { return true; }

private:
    std::shared_ptr<ui::View> m_container;
    std::shared_ptr<ui::View> m_rule;
};

} // namespace vzt
