#pragma once

#include "platform/ui/lists/CollectionView.h"

namespace vzt {

/// Pages side by side, whose `VZTParallaxCollectionViewCell`s are told how much of them shows.
class VZTParallaxCollectionView : public ui::CollectionView {
public:
    using CollectionView::CollectionView;

    /// Its delegate passes every movement on to this.
    void scrollViewDidScroll(ui::ScrollView& scrollView);
};

using VZTSlideShowCollectionView = VZTParallaxCollectionView;

} // namespace vzt
