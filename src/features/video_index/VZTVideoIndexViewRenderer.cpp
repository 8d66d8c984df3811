/*
 * Shows a list of video items as rows, with an optional header that bears the channel's title. The
 * items are wrapped in a channel of the renderer's own, and counts, cells and sizes are read from
 * it. Row indexes include the header; modelAtIndex takes it off to find the item, and the item's
 * first video supplies the picture and the playback. A tap on the header goes to the channel
 * assistant, a tap on a video to the show delegate.
 */
#include "features/video_index/VZTVideoIndexViewRenderer.h"

#include "content/model/VZTVideo.h"
#include "content/text/Strings.h"
#include "features/sections/cells/VZTChannelHeaderCell.h"
#include "features/sections/cells/VZTProfiledItemCell.h"
#include "features/video_index/VZTVideoHeaderCell.h"

namespace vzt {
namespace {

// A fresh channel object, so that removeHeroItem erases from this renderer's channel and not
// through the feed's own.
std::shared_ptr<VZTChannel> channelOf(const VZTItemList& items)
{
    const auto channel = make<VZTChannel>();
    channel->setItems(items);
    return channel;
}

std::shared_ptr<VZTVideo> firstVideoOf(const std::shared_ptr<VZTItemModel>& item)
{
    return item && !item->videos().empty() ? item->videos().front() : nullptr;
}

} // namespace

VZTVideoIndexViewRenderer::VZTVideoIndexViewRenderer(
    const VZTItemList& videos, std::shared_ptr<ui::CollectionView> collectionView)
    : VZTBasicVideoIndexViewRenderer(std::move(collectionView), channelOf(videos))
{
}

void VZTVideoIndexViewRenderer::registerReusableCells()
{
    VZTBasicVideoIndexViewRenderer::registerReusableCells();
    collectionView()->registerClass<VZTChannelHeaderCell>(kVZTHeaderCellID);
}

std::shared_ptr<VZTItemModel> VZTVideoIndexViewRenderer::heroItem() const
{
    return items().empty() ? nullptr : items().front();
}

std::shared_ptr<VZTItemModel> VZTVideoIndexViewRenderer::removeHeroItem()
{
    const auto hero = heroItem();
    // A hero that isn't null also proves that the list has a first element to erase.
    if (hero)
        channel()->mutableItems().erase(channel()->mutableItems().begin());
    return hero;
}

int VZTVideoIndexViewRenderer::numberOfItems() const
{
    const int count = int(items().size());
    if (count == 0)
        return 0;
    // Limits the rows only, not the items. With a limit of 2 and one header row, six items make 3
    // rows, yet all six stay available for playing on.
    const bool showsAll = showAllVideos() || count <= kMostRowsInGroup;
    return headerRows() + (showsAll ? count : kMostRowsInGroup);
}

std::shared_ptr<VZTItemModel> VZTVideoIndexViewRenderer::modelAtIndex(int index) const
{
    // With one header row, row 1 is item 0.
    return itemAt(index - headerRows());
}

std::shared_ptr<VZTVideo> VZTVideoIndexViewRenderer::videoAtIndex(int index) const
{
    return firstVideoOf(modelAtIndex(index));
}

std::shared_ptr<ui::CollectionViewCell> VZTVideoIndexViewRenderer::cellForItemAtIndex(int index, const RowPlace&)
{
    if (showHeader() && index == 0) {
        const auto header = dequeue<VZTVideoHeaderCell>(kVZTVideoHeaderCellID, 0);
        header->setTitleText(m_channelTitle, false, !m_disableHeaderLink);
        return header;
    }
    const auto item = modelAtIndex(index);
    const auto cell = dequeue<VZTProfiledItemCell>(kVZTVideoCellID, index);
    // An item without a video keeps whatever the reused row showed.
    if (const auto video = firstVideoOf(item)) {
        cell->setCellIndex(index);
        cell->setTotalCells(numberOfItems());
        cell->setProfileImageURL(video->thumbnail());
        cell->setTitleText(cleanedText(item->title()), item->publicationDate());
        cell->setDelegate(weak(this));
    }
    return cell;
}

QSizeF VZTVideoIndexViewRenderer::sizeForItemAtIndex(int index)
{
    const qreal width = rowWidth();
    if (showHeader() && index == 0) {
        if (items().empty())
            return {0, 0};
        return {width, VZTChannelHeaderCell::getHeightOfCellForTitleText(m_channelTitle, width)};
    }
    const auto item = modelAtIndex(index);
    if (!item)
        return {width, 0};
    // Measured on the same cleaned title that the cell shows, so a change to one must be made to
    // the other. The last argument is true for the bottom row, such as index 2 of 3.
    return {width, rowHeight(cleanedText(item->title()), item->publicationDate(), index + 1 == numberOfItems())};
}

ui::EdgeInsets VZTVideoIndexViewRenderer::insetForSectionAtIndex(int) const
{
    return items().empty() ? ui::EdgeInsets{} : ui::EdgeInsets{.top = 10, .bottom = 10};
}

void VZTVideoIndexViewRenderer::itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath)
{
    if (!(showHeader() && index == 0))
        return VZTBasicVideoIndexViewRenderer::itemSelectedAtIndex(index, indexPath);
    // Without an assistant a tap on the header does nothing.
    if (const auto assistant = channelAssistantDelegate())
        assistant->showSection(m_channelTitle);
}

void VZTVideoIndexViewRenderer::delayedVideoPlayingMethod(VZTBasicChannelItemCell& cell, int index)
{
    cell.unselect();
    // The screen counts positions among the items, while videoAtIndex wants the row. With one
    // header row, a tap on row 2 looks up the video by 2 and sends position 1.
    const int position = index - headerRows();
    if (const auto screen = showDelegate())
        screen->playVideo(videoAtIndex(index), sectionIndex(), position);
}

std::shared_ptr<VZTVideoIndexViewRenderer> VZTVideoIndexViewRenderer::copy() const
{
    const auto copy = make<VZTVideoIndexViewRenderer>(items(), collectionView());
    // The base state doesn't include the title, the identifier and the link setting, so a new
    // field of this class has to be added below as well.
    copyStateTo(*copy);
    copy->m_channelTitle = m_channelTitle;
    copy->m_channelIdentifier = m_channelIdentifier;
    copy->m_disableHeaderLink = m_disableHeaderLink;
    return copy;
}

} // namespace vzt
