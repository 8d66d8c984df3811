/*
 * Turns one station's feed into list rows: an optional header with the city, then the videos.
 * Counting the rows starts the load; the answer is stored in the station item, the load flags are
 * updated and the fetched callback runs. Counts, cells and sizes are worked out from that stored
 * station on each call, so nothing here needs to be kept in step with it. Row indexes include the
 * header, positions in the video list don't.
 */
#include "features/video_index/VZTLocalVideoViewRenderer.h"

#include "content/access/VZTDataProvider.h"
#include "content/model/VZTLocalVideoChannel.h"
#include "features/sections/cells/VZTProfiledItemCell.h"
#include "features/video_index/VZTVideoHeaderCell.h"
#include "kit/screens/ListIdentity.h"

namespace vzt {
namespace {

constexpr qreal kHeaderHeight = 40;

} // namespace

VZTLocalVideoViewRenderer::VZTLocalVideoViewRenderer(
    const std::shared_ptr<VZTLocalVideoItem>& localItem, std::shared_ptr<ui::CollectionView> collectionView)
    : VZTBasicVideoIndexViewRenderer(std::move(collectionView))
    , m_localVideoItem(localItem ? localItem->copy() : make<VZTLocalVideoItem>())
{
}

std::shared_ptr<VZTLocalVideoViewRenderer> VZTLocalVideoViewRenderer::localVideoRenderForLocalItem(
    const std::shared_ptr<VZTLocalVideoItem>& localItem, std::shared_ptr<ui::CollectionView> collectionView)
{
    return make<VZTLocalVideoViewRenderer>(localItem, std::move(collectionView));
}

// Loading

void VZTLocalVideoViewRenderer::ensureStationChannelIsLoaded()
{
    // Runs on every count of the rows, so without this test each count would send another request.
    // A failed load also counts as fetched, so only refreshChannel tries again.
    if (channelHasBeenFetched() || channelIsFetching())
        return;
    // Set before the request, because an answer that came at once would clear it and a later set
    // would leave it stuck.
    setChannelIsFetching(true);
    VZTDataProvider::defaultProvider().remoteStationChannelAtUrl(
        m_localVideoItem->link(), [renderer = weak(this)](const VZTDataProviderResponse& response) {
            if (const auto self = renderer.lock())
                self->processDataProviderResponse(response);
        });
}

void VZTLocalVideoViewRenderer::refreshChannel()
{
    // During a running load no second request is sent; the answer under way marks the channel as
    // fetched again.
    setChannelHasBeenFetched(false);
    ensureStationChannelIsLoaded();
}

void VZTLocalVideoViewRenderer::processDataProviderResponse(const VZTDataProviderResponse& response)
{
    // A failed station keeps what it showed before.
    if (!response.hasError()) {
        const auto station = response.dataObjectAs<VZTLocalVideoStationChannel>();
        // A successful answer without a station empties the list, unlike a failed one.
        m_localVideoItem->setStationChannel(station ? station : make<VZTLocalVideoStationChannel>());
    }
    // Both flags are settled before the callback, so a callback that counts rows starts no load
    // and one that calls refreshChannel isn't refused.
    setChannelHasBeenFetched(true);
    setChannelIsFetching(false);
    if (m_fetched)
        m_fetched(*this);
}

// Videos

std::vector<std::shared_ptr<VZTVideo>> VZTLocalVideoViewRenderer::allVideos() const
{
    const auto station = m_localVideoItem->stationChannel();
    return station ? station->videos() : std::vector<std::shared_ptr<VZTVideo>>{};
}

std::shared_ptr<VZTVideo> VZTLocalVideoViewRenderer::heroItem() const
{
    const auto videos = allVideos();
    return videos.empty() ? nullptr : videos.front();
}

std::shared_ptr<VZTVideo> VZTLocalVideoViewRenderer::removeHeroItem()
{
    const auto hero = heroItem();
    // A hero exists only when the station channel does, so the channel needs no null test of its
    // own.
    if (hero)
        m_localVideoItem->stationChannel()->removeFirstVideo();
    return hero;
}

std::shared_ptr<VZTVideo> VZTLocalVideoViewRenderer::videoAtIndex(int index) const
{
    const auto videos = allVideos();
    // With one header row, row 1 is video 0, and row 0 gives -1 and so null.
    const int position = index - headerRows();
    return position >= 0 && position < int(videos.size()) ? videos[position] : nullptr;
}

// Rows

QString VZTLocalVideoViewRenderer::channelIdentifier() const
{
    // The two prefixes keep a guid from ever equalling a feed link. With neither, the identifier
    // is empty.
    if (!m_localVideoItem->guid().isEmpty())
        return QStringLiteral("station ") + m_localVideoItem->guid();
    return m_localVideoItem->link().isEmpty() ? QString() : QStringLiteral("station feed ") + m_localVideoItem->link();
}

QString VZTLocalVideoViewRenderer::identifierForItemAtIndex(int index) const
{
    if (index < headerRows())
        return VZTBaseChannelViewRenderer::identifierForItemAtIndex(index);
    return listIdentity::ofVideo(videoAtIndex(index).get());
}

int VZTLocalVideoViewRenderer::numberOfItems() const
{
    const int count = int(allVideos().size());
    if (count == 0)
        return 0;
    // With a limit of 2 and one header row, five videos make 3 rows, or 6 when all are shown. No
    // videos means no header either.
    const bool showsAll = showAllVideos() || count <= kMostRowsInGroup;
    return headerRows() + (showsAll ? count : kMostRowsInGroup);
}

std::shared_ptr<ui::CollectionViewCell> VZTLocalVideoViewRenderer::cellForItemAtIndex(int index, const RowPlace&)
{
    if (showHeader() && index == 0) {
        const auto header = dequeue<VZTVideoHeaderCell>(kVZTVideoHeaderCellID, 0);
        header->setTitleText(m_localVideoItem->city());
        return header;
    }
    const auto cell = dequeue<VZTProfiledItemCell>(kVZTVideoCellID, index);
    if (const auto video = videoAtIndex(index)) {
        cell->setCellIndex(index);
        cell->setTotalCells(numberOfItems());
        cell->setProfileImageURL(video->thumbnail());
        cell->setTitleText(video->titleAttr(), video->publicationDate());
        cell->setDelegate(weak(this));
    }
    return cell;
}

QSizeF VZTLocalVideoViewRenderer::sizeForItemAtIndex(int index)
{
    const qreal width = rowWidth();
    if (showHeader() && index == 0)
        return allVideos().empty() ? QSizeF(0, 0) : QSizeF(width, kHeaderHeight);
    const auto video = videoAtIndex(index);
    if (!video)
        return {width, 0};
    return {width, rowHeight(video->titleAttr(), video->publicationDate(), index + 1 == numberOfItems())};
}

ui::EdgeInsets VZTLocalVideoViewRenderer::insetForSectionAtIndex(int) const
{
    return allVideos().empty() ? ui::EdgeInsets{} : ui::EdgeInsets{.top = 10, .bottom = 10};
}

std::shared_ptr<VZTLocalVideoViewRenderer> VZTLocalVideoViewRenderer::copy() const
{
    // The constructor copies the station, and with it the station's list of videos.
    const auto copy = make<VZTLocalVideoViewRenderer>(m_localVideoItem, collectionView());
    // The callback is not part of the base state, so it is carried over separately.
    copyStateTo(*copy);
    copy->m_fetched = m_fetched;
    return copy;
}

} // namespace vzt
