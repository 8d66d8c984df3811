#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

class VZTBigStoryImageAndDataView;
class VZTBigStoryMetadata;

/// The pictures of a big story's first members, in one to five tiles. Each number of tiles has its subclass.
class VZTBigStoryBaseImageGridView : public ui::View {
public:
    using Tiles = std::vector<std::shared_ptr<VZTBigStoryImageAndDataView>>;

    using View::View;

    /// It resizes with its superview.
    static std::shared_ptr<VZTBigStoryBaseImageGridView> gridViewForNumberOfItems(size_t count, const QRectF& frame);

    void configureForCollection(const std::vector<std::shared_ptr<VZTBigStoryMetadata>>& members);
    /// In the members' order.
    const Tiles& imageAndDataViews() const { return m_tiles; }

protected:
    void setUp() override;
    void layoutSubviews() override;

    /// One for each tile, in a grid of that size.
    virtual QList<QRectF> tileFrames(qreal width, qreal height) const = 0;

private:
    Tiles m_tiles;
};

} // namespace vzt
