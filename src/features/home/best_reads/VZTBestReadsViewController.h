#pragma once

#include "features/home/VZTHomeScreenViewController.h"

namespace vzt {

/// One channel on green: its first five items as cards, and the rest as a list.
class VZTBestReadsViewController : public VZTHomeScreenViewController {
public:
    using VZTHomeScreenViewController::VZTHomeScreenViewController;

    PrimaryNavSection primaryNavSection() const override { return PrimaryNavSection::BestReads; }
    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;
    qreal collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int section) override;
    qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int section) override;

protected:
    QString homeScreenTitle() const override { return QStringLiteral("Best Reads"); }
    QColor indexBackgroundColor() const override;
    void setupNavigationBarAppearance() override;
    void regenerateChannelViewRenderers() override;
};

} // namespace vzt
