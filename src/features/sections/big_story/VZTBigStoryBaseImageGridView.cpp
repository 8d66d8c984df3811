/*
 * Cuts a rectangle into one to five picture tiles. A subclass supplies nothing but the frames:
 * `setUp` makes one tile view for each frame, and `layoutSubviews` asks for the frames again at
 * the current size. A subclass must therefore answer the same number of frames, in the same order,
 * for any size. Members are matched to tiles by index.
 */
#include "features/sections/big_story/VZTBigStoryBaseImageGridView.h"

#include "content/model/VZTBigStory.h"
#include "features/sections/big_story/VZTBigStoryImageAndDataView.h"

#include <cmath>

namespace vzt {

namespace {

class VZTBigStoryOneImageGridView : public VZTBigStoryBaseImageGridView {
    QList<QRectF> tileFrames(qreal width, qreal height) const override { return {QRectF(0, 0, width, height)}; }
};

class VZTBigStoryTwoImageGridView : public VZTBigStoryBaseImageGridView {
    QList<QRectF> tileFrames(qreal width, qreal height) const override
    {
        return {QRectF(0, 0, width / 2, height), QRectF(width / 2, 0, width / 2, height)};
    }
};

class VZTBigStoryThreeImageGridView : public VZTBigStoryBaseImageGridView {
    QList<QRectF> tileFrames(qreal width, qreal height) const override
    {
        // The left and upper parts are rounded up and the others take what remains, so the tiles
        // meet without a gap. At 375 by 201 the left tile is 188 wide and the right ones 187, with
        // heights of 101 and 100.
        const qreal left = std::ceil(width / 2);
        const qreal upper = std::ceil(height / 2);
        return {{0, 0, left, height}, {left, 0, width - left, upper}, {left, upper, width - left, height - upper}};
    }
};

class VZTBigStoryFourImageGridView : public VZTBigStoryBaseImageGridView {
    QList<QRectF> tileFrames(qreal width, qreal height) const override
    {
        const qreal left = std::ceil(width / 2);
        const qreal upper = std::ceil(height / 2);
        const qreal lower = height - upper;
        return {{0, 0, left, upper}, {left, 0, width - left, upper}, {0, upper, left, lower},
            {left, upper, width - left, lower}};
    }
};

class VZTBigStoryFiveImageGridView : public VZTBigStoryBaseImageGridView {
    QList<QRectF> tileFrames(qreal width, qreal height) const override
    {
        // Two tiles above three, with the upper row taking three fifths of the height. At 320 by
        // 200 the rows are 120 and 80 high, the upper tiles 160 wide, and the lower ones 107, 107
        // and 106, the last absorbing the rounding.
        const qreal left = std::ceil(width / 2);
        const qreal third = std::ceil(width / 3);
        const qreal upper = std::ceil(height * 3 / 5);
        const qreal lower = height - upper;
        return {{0, 0, left, upper}, {left, 0, width - left, upper}, {0, upper, third, lower},
            {third, upper, third, lower}, {2 * third, upper, width - 2 * third, lower}};
    }
};

// Zero shares the grid of one, so there is a front tile to show the empty state in. Six or more
// get the grid of five.
std::shared_ptr<VZTBigStoryBaseImageGridView> makeGrid(size_t count)
{
    switch (count) {
    case 0:
    case 1: return make<VZTBigStoryOneImageGridView>();
    case 2: return make<VZTBigStoryTwoImageGridView>();
    case 3: return make<VZTBigStoryThreeImageGridView>();
    case 4: return make<VZTBigStoryFourImageGridView>();
    default: return make<VZTBigStoryFiveImageGridView>();
    }
}

} // namespace

std::shared_ptr<VZTBigStoryBaseImageGridView> VZTBigStoryBaseImageGridView::gridViewForNumberOfItems(
    size_t count, const QRectF& frame)
{
    auto grid = makeGrid(count);
    grid->setFrame(frame);
    grid->setAutoresizingMask(ui::FlexibleSize);
    return grid;
}

void VZTBigStoryBaseImageGridView::setUp()
{
    View::setUp();
    for (const QRectF& frame : tileFrames(width(), height()))
        m_tiles.push_back(add<VZTBigStoryImageAndDataView>(frame));
}

void VZTBigStoryBaseImageGridView::layoutSubviews()
{
    const QList<QRectF> frames = tileFrames(width(), height());
    for (size_t index = 0; index < m_tiles.size(); ++index)
        m_tiles[index]->setFrame(frames[index]);
}

void VZTBigStoryBaseImageGridView::configureForCollection(
    const std::vector<std::shared_ptr<VZTBigStoryMetadata>>& members)
{
    // Null puts the tile in its state without a member, as the loop below does not run for an
    // empty list.
    if (members.empty())
        m_tiles.front()->configureForBigStoryMetadata(nullptr);
    // Bounded by both lists: of seven members the first five are shown, and tiles beyond the last
    // member are left as they were.
    for (size_t index = 0; index < std::min(members.size(), m_tiles.size()); ++index)
        m_tiles[index]->configureForBigStoryMetadata(members[index].get());
}

} // namespace vzt
