#pragma once

#include "features/sections/cells/VZTBasicChannelItemCell.h"

namespace vzt {

/// A row with a small picture, and beside it a title of at most three lines.
class VZTProfiledItemCell : public VZTBasicChannelItemCell {
public:
    VZTProfiledItemCell();

    /// The title's width follows from the screen's, so `maxWidth` does not count.
    static qreal heightForTitleText(const QString& title, const Date& timeAgo, qreal maxWidth);
    static qreal intrinsicHeightForTitleText(const QString& title, const Date& timeAgo, qreal maxWidth);

    /// Without an address it shows the application's stand-in.
    void setProfileImageURL(const QString& url);
    void setTitleText(const QString& title, const Date& timeAgo) override;
    qreal labelHeight() const override;
    qreal intrinsicHeight() const override;

protected:
    void setUp() override;
    void layoutSubviews() override;
    virtual void layoutProfileAndSocialAspects();
    void animateContainerViewForOpenMenuState() override;
    bool menuIsInterruptible() const override { return true; }
};

} // namespace vzt
