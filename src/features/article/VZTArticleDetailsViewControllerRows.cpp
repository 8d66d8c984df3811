// The page's sections and rows: which cell shows what, and how large it is.

#include "features/article/VZTArticleDetailsViewController.h"

#include "content/config/VZTConfig.h"
#include "features/article/body/VZTItemEmbedsModel.h"
#include "features/article/body/parsers/VZTEmbedParsers.h"
#include "features/article/cells/VZTArticleAuthorCell.h"
#include "features/article/cells/VZTArticleBodyCell.h"
#include "features/article/cells/VZTArticleDetailImageViewCell.h"
#include "features/article/cells/VZTArticleDetailTitleCell.h"
#include "features/article/cells/VZTArticleDetailsRelatedStoryCell.h"
#include "features/article/cells/VZTRelatedAndOutbrainHeaderView.h"
#include "features/article/embeds/EmbedCells.h"
#include "features/article/embeds/PostEmbeds.h"
#include "features/article/embeds/WebEmbeds.h"
#include "features/sections/big_story/VZTBigStoryChannelViewCell.h"
#include "kit/theme/AuthorLines.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewLayout.h"

namespace vzt {

namespace {

using Type = VZTEmbed::Type;

// Reuse identifiers: each has to be registered with the same cell class that is later dequeued
// under it.
const QString kTitleCell = "kLOGO_TITLE_LABEL_CELL";
const QString kLeadImageCell = "kIMAGE_VIEW_CELL";
const QString kAuthorCell = "kAUTHOR_CELL";
const QString kBodyCell = "kBODY_CELL";
const QString kTwitterCell = "kTwitterCell";
const QString kBlockquoteCell = "kBLOCKQUOTE_EMBED_CELL";
const QString kIFrameCell = "kIFRAME_EMBED_CELL";
const QString kInlineImageCell = "kINLINE_IMAGE_VIEW_CELL";
const QString kTableCell = "kTABLE_EMBED_CELL";
const QString kRelatedStoryCell = "kRELATED_STORIES_CELL";
const QString kBigStoryCell = "kBigStoryCell";
const QString kHeaderSupplementaryView = "kHeaderSupplementaryView";

// Has to match the sections that sectionAt can tell apart. Empty ones still count, so a section's
// number does not shift when another has no rows.
constexpr int kSectionCount = 4;
constexpr qreal kHeaderHeight = 43;
// Used twice: as the margin around the big story's section and, doubled, as what its cell's width
// gives up.
constexpr int kBigStoryInset = 10;

} // namespace

/// What a related or a sponsored row shows.
struct VZTArticleDetailsViewController::StoryLink {
    QString title;
    QString author;
    bool isLast;
    bool isVideo;
};

// Needs the list to exist and has to run before the first cell is dequeued.
void VZTArticleDetailsViewController::registerCells()
{
    ui::CollectionView& list = *m_collectionView;
    list.registerClass<VZTArticleDetailTitleCell>(kTitleCell);
    list.registerClass<VZTArticleDetailImageViewCell>(kLeadImageCell);
    list.registerClass<VZTArticleAuthorCell>(kAuthorCell);
    list.registerClass<VZTArticleBodyCell>(kBodyCell);
    list.registerClass<VZTTwitterCell>(kTwitterCell);
    list.registerClass<VZTBlockquoteEmbedCell>(kBlockquoteCell);
    list.registerClass<VZTIFrameEmbedCell>(kIFrameCell);
    // The same class as the lead picture under a second identifier, so a cell that was given a
    // delegate and an embed is not reused for the lead picture, whose setup resets neither here.
    list.registerClass<VZTArticleDetailImageViewCell>(kInlineImageCell);
    list.registerClass<VZTTableViewEmbedCell>(kTableCell);
    list.registerClass<VZTArticleDetailsRelatedStoryCell>(kRelatedStoryCell);
    list.registerClass<VZTBigStoryChannelViewCell>(kBigStoryCell);
    list.registerSupplementaryClass<VZTRelatedAndOutbrainHeaderView>(
        ui::kElementKindSectionHeader, kHeaderSupplementaryView);
}

// What is where

VZTArticleDetailsViewController::Section VZTArticleDetailsViewController::sectionAt(int section)
{
    // The first two places are fixed; only the last two depend on the configuration. With a
    // position of 1, or no configuration, section 2 is sponsored and section 3 related; with a
    // position of 2 they trade places. The configuration is read afresh on each call, so two calls
    // with the same number can give different answers.
    if (section < 2)
        return section == 0 ? Section::Article : Section::BigStory;
    const auto config = VZTConfig::current();
    return section == (config ? config->outbrainPosition() : 1) + 1 ? Section::Outbrain : Section::Relateds;
}

int VZTArticleDetailsViewController::numberOfSegmentsAboveBody() const
{
    // The title and the authors are always there, and a representative picture adds a row between
    // them. The result is also the row at which the body starts.
    return m_newsArticle->representativeImage() ? 3 : 2;
}

VZTArticleDetailsViewController::Segment VZTArticleDetailsViewController::segmentTypeForIndexPath(
    ui::IndexPath path) const
{
    // The authors close the block above the body, so their row is found from its end. With a
    // picture the rows are title 0, picture 1, authors 2, body from 3; without one, title 0,
    // authors 1, body from 2. Row 1 can therefore be either a picture or the authors.
    const int authorsRow = numberOfSegmentsAboveBody() - 1;
    if (path.item >= authorsRow)
        return path.item == authorsRow ? Segment::Authors : Segment::Embed;
    return path.item == 0 ? Segment::Title : Segment::Image;
}

int VZTArticleDetailsViewController::numberOfOutbrainRecommendationsToShow() const
{
    const auto config = VZTConfig::current();
    if (!config || !m_outbrainResponse)
        return 0;
    // The configured number is a limit, not a promise: 5 headlines with 3 recommendations give 3
    // rows, and a negative setting gives none. Every index below the result is thus valid in the
    // response.
    return std::clamp(config->outbrainHeadlines(), 0, int(m_outbrainResponse->size()));
}

int VZTArticleDetailsViewController::numberOfRowsIn(Section section) const
{
    // Nothing that follows the body shows before it, only to be pushed away.
    if (!m_newsArticleEmbedsModel)
        return section == Section::Article ? numberOfSegmentsAboveBody() : 0;

    switch (section) {
    case Section::Article:
        return numberOfSegmentsAboveBody() + int(m_newsArticleEmbedsModel->newsArticleAsEmbeds.size());
    // One cell stands for the whole big story, however many entries its metadata has.
    case Section::BigStory: return m_newsArticle->bigStoryMetadataCollection().empty() ? 0 : 1;
    case Section::Outbrain: return numberOfOutbrainRecommendationsToShow();
    case Section::Relateds: return int(m_newsArticle->relatedStories().size());
    }
    return 0;
}

int VZTArticleDetailsViewController::numberOfSectionsInCollectionView(ui::CollectionView&)
{
    return kSectionCount;
}

int VZTArticleDetailsViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int section)
{
    return numberOfRowsIn(sectionAt(section));
}

VZTArticleDetailsViewController::StoryLink VZTArticleDetailsViewController::storyLinkAt(ui::IndexPath path) const
{
    const Section section = sectionAt(path.section);
    // An empty section gives -1, so the check below turns away even item 0. That covers a missing
    // sponsored response too, which is why it can be dereferenced further down.
    const int last = numberOfRowsIn(section) - 1;
    // A new configuration can move the sections before the list has counted again.
    if (path.item > last)
        return {};
    if (section == Section::Outbrain) {
        const Recommendation& recommendation = (*m_outbrainResponse)[path.item];
        return {recommendation.content, recommendation.source, path.item == last, false};
    }
    const auto story = m_newsArticle->relatedStories()[path.item];
    // Related stories leave the author blank. The type is lowered first, so "Video" and "VIDEO"
    // count as videos as well.
    return {story->title(), {}, path.item == last, story->type().toLower() == u"video"};
}

namespace {

/// A story that the page links to is known by its address; one without has nothing to go by.
QString linkIdentity(const QString& kind, const QString& address)
{
    // The kind in front keeps a sponsored and a related row apart when both lead to the same
    // address.
    return address.isEmpty() ? QString() : kind + address;
}

} // namespace

QString VZTArticleDetailsViewController::itemIdentifier(ui::CollectionView&, ui::IndexPath path)
{
    const Section section = sectionAt(path.section);
    // Guards the lookups below, which index straight into the response and the related stories; a
    // row that is no longer there gets an empty identifier.
    if (path.item >= numberOfRowsIn(section))
        return {};
    switch (section) {
    case Section::Article:
        switch (segmentTypeForIndexPath(path)) {
        case Segment::Title: return "title";
        case Segment::Image: return "lead image";
        case Segment::Authors: return "authors";
        case Segment::Embed: break;
        }
        // Numbered from the start of the body, so the name does not depend on whether there is a
        // picture: row 5 is "body part 2" with three rows above the body, and row 4 is the same
        // part with two.
        return QStringLiteral("body part %1").arg(path.item - numberOfSegmentsAboveBody());
    case Section::BigStory: return "big story";
    case Section::Outbrain: return linkIdentity("recommendation ", (*m_outbrainResponse)[path.item].url.toString());
    case Section::Relateds: return linkIdentity("related ", m_newsArticle->relatedStories()[path.item]->url());
    }
    return {};
}

// Cells

std::shared_ptr<ui::CollectionViewCell> VZTArticleDetailsViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& list, ui::IndexPath path)
{
    const Section section = sectionAt(path.section);
    if (section == Section::Article)
        return cellForSegment(path);
    if (section == Section::BigStory) {
        const auto cell = list.dequeueReusableCell<VZTBigStoryChannelViewCell>(kBigStoryCell, path);
        cell->configureForItem(m_newsArticle);
        return cell;
    }
    // A row that has meanwhile gone yields empty texts and false flags, so the list still receives
    // a cell of the expected class.
    const StoryLink link = storyLinkAt(path);
    const auto cell = list.dequeueReusableCell<VZTArticleDetailsRelatedStoryCell>(kRelatedStoryCell, path);
    cell->configureForTitle(link.title, link.author, link.isLast, link.isVideo);
    return cell;
}

std::shared_ptr<ui::CollectionViewCell> VZTArticleDetailsViewController::cellForSegment(ui::IndexPath path)
{
    switch (segmentTypeForIndexPath(path)) {
    case Segment::Title: {
        const auto cell = m_collectionView->dequeueReusableCell<VZTArticleDetailTitleCell>(kTitleCell, path);
        cell->configureLogoDateViewForArticle(m_newsArticle.get(), nullptr);
        return cell;
    }
    case Segment::Image: {
        const auto cell = m_collectionView->dequeueReusableCell<VZTArticleDetailImageViewCell>(kLeadImageCell, path);
        cell->configureImageViewForArticle(*m_newsArticle);
        return cell;
    }
    case Segment::Authors: {
        const auto cell = m_collectionView->dequeueReusableCell<VZTArticleAuthorCell>(kAuthorCell, path);
        cell->configureCellForArticle(*m_newsArticle);
        cell->setAuthorTappedDelegate(weak(this));
        return cell;
    }
    case Segment::Embed: break;
    }
    // Turns the row into an index in the body. Only rows from the body's start onwards get here,
    // so the result is never negative, and such rows exist only once the body has been built.
    return cellForEmbed(path.item - numberOfSegmentsAboveBody(), path);
}

std::shared_ptr<ui::CollectionViewCell> VZTArticleDetailsViewController::cellForEmbed(int index, ui::IndexPath path)
{
    ui::CollectionView& list = *m_collectionView;
    const auto& embed = m_newsArticleEmbedsModel->newsArticleAsEmbeds[index];
    switch (embed->type()) {
    case Type::String: {
        const auto cell = list.dequeueReusableCell<VZTArticleBodyCell>(kBodyCell, path);
        // The text comes from a list parallel to the embeds, so both need an entry for every part
        // of the body, in the same order.
        cell->configureCellForiOS7PreformattedHTML(
            m_newsArticleEmbedsModel->newsArticleAsAttributtedStrings[index], weak(this));
        // Judged by the part's raw content rather than the attributed text, and set for every text
        // row, because a reused cell may last have shown a header.
        cell->setIsHeader(VZTArticleBodyCell::isHeader(embed->content()));
        return cell;
    }
    case Type::Twitter: {
        const auto cell = list.dequeueReusableCell<VZTTwitterCell>(kTwitterCell, path);
        cell->tweetPlaceholderWithTweetId(embed->tweetId());
        // heightForEmbed asks for the view by the same tweet id, so the row is measured for the
        // view that it shows.
        cell->setTweetView(m_postEmbeds->viewForTweet(embed->tweetId()));
        return cell;
    }
    case Type::Image: {
        const auto cell = list.dequeueReusableCell<VZTArticleDetailImageViewCell>(kInlineImageCell, path);
        cell->setCellDelegate(weak(this));
        cell->configureImageViewForEmbed(embed, rowWidth());
        return cell;
    }
    case Type::InstagramWithBlockquote: {
        const auto cell = list.dequeueReusableCell<VZTBlockquoteEmbedCell>(kBlockquoteCell, path);
        cell->configureForBlockquoteEmbed(m_webEmbeds->webViewAt(index));
        return cell;
    }
    case Type::Table: {
        const auto cell = list.dequeueReusableCell<VZTTableViewEmbedCell>(kTableCell, path);
        cell->configureForTableWebview(m_webEmbeds->webViewAt(index));
        return cell;
    }
    // Videos and every other kind without a case of its own share the iframe cell below, so a new
    // embed type ends up there unless it gets a case.
    default: break;
    }

    const auto cell = list.dequeueReusableCell<VZTIFrameEmbedCell>(kIFrameCell, path);
    if (embed->type() == Type::EmbedlyVideoEmbed || embed->type() == Type::Youtube)
        cell->configureForYouTubeIFrameWebview(m_webEmbeds->webViewAt(index));
    else
        cell->configureForIFrameWebviewWithNoMarginAssumptions(m_webEmbeds->webViewAt(index));
    return cell;
}

std::shared_ptr<ui::CollectionReusableView>
VZTArticleDetailsViewController::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& list, const QString& kind, ui::IndexPath path)
{
    const auto header
        = list.dequeueReusableSupplementaryView<VZTRelatedAndOutbrainHeaderView>(kind, kHeaderSupplementaryView, path);
    // Headers of both kinds come from one reuse pool, so each branch has to configure the view
    // afresh. Only the sponsored one is given the page as its delegate.
    if (sectionAt(path.section) == Section::Outbrain) {
        header->configureForOutbrain();
        header->setOutbrainDelegate(weak(this));
    } else {
        header->configureForVZTRelateds();
    }
    return header;
}

void VZTArticleDetailsViewController::embedViewDidChange(int embedIndex)
{
    // With a picture, part 4 of the body is row 7; without one it is row 6.
    const auto path = ui::IndexPath::forItem(numberOfSegmentsAboveBody() + embedIndex);
    ui::performWithoutAnimation([&] { m_collectionView->reloadItemsAtIndexPaths({path}); });
}

// Sizes

unsigned VZTArticleDetailsViewController::rowWidth() const
{
    // Drops any fraction: a list 375.5 wide gives 375. Cells, heights and the cache of text
    // heights all use this one value.
    return unsigned(m_collectionView->width());
}

void VZTArticleDetailsViewController::embedHeightDidChange()
{
    // Sizes are asked for again for all rows, not just the changed one, which is why text heights
    // are cached.
    m_collectionView->collectionViewLayout()->invalidateLayout();
}

QSizeF VZTArticleDetailsViewController::collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath path)
{
    const Section section = sectionAt(path.section);
    if (section == Section::Article)
        return sizeForSegment(path);
    if (section == Section::BigStory) {
        // The cast comes before the subtraction because rowWidth is unsigned: for a list that is
        // still narrower than 20 the difference would otherwise wrap round to a huge width. At 320
        // the cell is 300 wide, which leaves the section's inset of 10 on either side.
        const int width = int(rowWidth()) - 2 * kBigStoryInset;
        return QSizeF(width, VZTBigStoryChannelViewCell::heightForItem(m_newsArticle, width));
    }
    // The same link that fills the cell is measured here; a field added to one call has to be
    // added to the other.
    const StoryLink link = storyLinkAt(path);
    return QSizeF(rowWidth(),
        VZTArticleDetailsRelatedStoryCell::heightForTitle(
            link.title, link.author, link.isLast, link.isVideo, rowWidth()));
}

QSizeF VZTArticleDetailsViewController::sizeForSegment(ui::IndexPath path)
{
    const unsigned width = rowWidth();
    switch (segmentTypeForIndexPath(path)) {
    // Takes the same article and null argument as the title cell's setup, so the height fits what
    // the cell shows.
    case Segment::Title: return VZTArticleDetailTitleCell::sizeForWidth(width, m_newsArticle.get(), nullptr);
    case Segment::Image: return QSizeF(width, VZTArticleDetailImageViewCell::heightForLeadImageWithWidth(width));
    case Segment::Authors:
        return VZTArticleAuthorCell::sizeForAuthorString(attributedStringForAuthors(*m_newsArticle), width);
    case Segment::Embed: break;
    }
    return QSizeF(width, heightForEmbed(path.item - numberOfSegmentsAboveBody()));
}

qreal VZTArticleDetailsViewController::heightForEmbed(int index)
{
    // The space above and below an embed. Only the YouTube case and the measured kinds in the
    // default case add it here; the other cases use their height as it stands.
    constexpr qreal kMargins = 2 * BLOCKQUOTE_EMBED_VERTICAL_MARGIN;
    const VZTEmbed& embed = *m_newsArticleEmbedsModel->newsArticleAsEmbeds[index];
    const unsigned width = rowWidth();
    switch (embed.type()) {
    case Type::String: return heightForText(index);
    case Type::Twitter:
        return VZTTwitterCell::heightForTweetView(m_postEmbeds->viewForTweet(embed.tweetId()).get(), width);
    case Type::Image:
        // Until the picture's height is known, the row takes a default derived from the width; the
        // layout has to be invalidated afterwards for the real height to count.
        return embed.isHeightCalculated() ? embed.calculatedHeight()
                                          : VZTArticleDetailImageViewCell::defaultHeightForInlineImageWithWidth(width);
    case Type::EmbedlyVideoEmbed: return VZTIFrameEmbedCell::widthOfWebviewWithMarginGivenWidth(width);
    case Type::Youtube:
        // The height comes from the embed itself, so it is held within bounds: a negative one
        // counts as 0 and leaves only the margins, and an excessive one stops at kTallestHeight.
        return std::clamp<qreal>(VZTIFrameEmbedParser::heightForEmbed(embed), 0, WebEmbeds::kTallestHeight) + kMargins;
    // As tall as the row is wide, which makes it square.
    case Type::Vine: return width;
    // An embed measured at 200 takes 200 plus the margins; one that has not been measured holds
    // its place with a fixed height.
    default: return embed.isHeightCalculated() ? embed.calculatedHeight() + kMargins : WebEmbeds::kUnmeasuredHeight;
    }
}

qreal VZTArticleDetailsViewController::heightForText(int index)
{
    // Looks up and reserves the entry in one step, so the text is measured only the first time for
    // each index and width. A rotated page uses new entries beside the old ones. Neither the text
    // nor the font size is part of the key, so a change of either requires the map to be emptied.
    const auto [entry, isNew] = m_textHeights.try_emplace({index, rowWidth()});
    if (isNew) {
        const auto& text = m_newsArticleEmbedsModel->newsArticleAsAttributtedStrings[index];
        entry->second = VZTArticleBodyCell::sizeForiOS7PreformattedHTML(text, rowWidth()).height();
    }
    return entry->second;
}

QSizeF VZTArticleDetailsViewController::collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int index)
{
    const Section section = sectionAt(index);
    const bool listsStories = section == Section::Outbrain || section == Section::Relateds;
    // A section without rows gets no height for its header, so no heading stands over an empty
    // list. The article and the big story have none at all.
    return listsStories && numberOfRowsIn(section) > 0 ? QSizeF(rowWidth(), kHeaderHeight) : QSizeF(0, 0);
}

ui::EdgeInsets VZTArticleDetailsViewController::collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section)
{
    const qreal inset = sectionAt(section) == Section::BigStory ? kBigStoryInset : 0;
    return {inset, inset, inset, inset};
}

// Selection

bool VZTArticleDetailsViewController::collectionViewShouldHighlightItemAtIndexPath(
    ui::CollectionView&, ui::IndexPath path)
{
    return sectionAt(path.section) != Section::Article;
}

bool VZTArticleDetailsViewController::collectionViewShouldSelectItemAtIndexPath(
    ui::CollectionView& list, ui::IndexPath path)
{
    return collectionViewShouldHighlightItemAtIndexPath(list, path);
}

void VZTArticleDetailsViewController::collectionViewDidSelectItemAtIndexPath(
    ui::CollectionView& list, ui::IndexPath path)
{
    // Comes before the checks, so the row does not stay selected when the tap leads nowhere.
    list.deselectItemAtIndexPath(path, true);
    const Section section = sectionAt(path.section);
    // The sections may have changed places since the list was drawn; this keeps the lookups below
    // within their lists.
    if (path.item >= numberOfRowsIn(section))
        return;

    if (section == Section::BigStory) {
        presentItem(VZTItemModel::bigStoryItemFromItemContainingBigStory(*m_newsArticle));
    } else if (section == Section::Relateds) {
        showRelatedStory(*m_newsArticle->relatedStories()[path.item]);
    } else if (section == Section::Outbrain) {
        // The address to open is the one that registering the click returns, not the
        // recommendation's own url; if it tests false, nothing opens.
        if (const Url url = recommendations::registerClick((*m_outbrainResponse)[path.item]))
            processLinkWithURL(url.toString());
    }
}

} // namespace vzt
