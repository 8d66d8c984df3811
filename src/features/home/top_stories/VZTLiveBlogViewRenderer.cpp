/*
 * Shows a live blog as a header row followed by a row for each post, with the time beside the
 * wrapped text. Taking off headerRows() turns a row index into a post index, and count,
 * identifiers, cells and sizes all read the same blog, which must not be null. Taps on rows and on
 * the close button are passed to a delegate that is held weakly, so they do nothing once it is
 * gone.
 */
#include "features/home/top_stories/VZTLiveBlogViewRenderer.h"

#include "content/model/VZTLiveBlog.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/controls/Label.h"

namespace vzt {
namespace {

const QString kVZTLiveBlogCellID = QStringLiteral("kVZTLiveBlogCellID");
/// Posts are as wide as the header's card, which is inset by a point on each side.
constexpr qreal kCardInsets = 2;

/// A post's time beside its text.
class VZTLiveBlogCollectionViewCell : public VZTCollectionViewCell {
public:
    // Must use the same text width and spacing as layoutSubviews, or the text would be cut off or
    // leave a gap. A cell 353 wide gives the text 353 - 68 - 30 = 255; text 40.6 high then makes a
    // cell of 56 after rounding down.
    static qreal heightOfCellForPost(const VZTLiveBlogPost& post, qreal cellWidth)
    {
        return std::floor(
            ui::textSize(post.content(), fonts::liveBlogContent(), textWidth(cellWidth)).height() + 2 * kVerticalSpace);
    }

    void configureCollectionViewCellFor(const VZTLiveBlogPost& post)
    {
        m_contentLabel->setText(post.content());
        // A post without a date hands the formatter an invalid date, not the current time.
        m_dateLabel->setText(userFriendlyDateForDate(post.lastModifiedDate().value_or(QDateTime())));
    }

protected:
    void setUp() override
    {
        VZTCollectionViewCell::setUp();
        setBackgroundColor(Qt::white);
        m_dateLabel = contentView()->add<ui::Label>();
        m_dateLabel->setFont(fonts::liveBlogContent());
        m_dateLabel->setTextColor(colors::alertRed());
        m_contentLabel = contentView()->add<ui::Label>();
        m_contentLabel->setFont(fonts::liveBlogContent());
        m_contentLabel->setTextColor(colors::charcoal());
        // Zero lifts the line limit, so the text can fill the height measured for the whole post.
        m_contentLabel->setNumberOfLines(0);
    }

    void layoutSubviews() override
    {
        // The date gets the height of one line. With the same font and top edge it lines up with
        // the first line of the text.
        const qreal lineHeight = ui::textSize("0", fonts::liveBlogContent()).height();
        m_dateLabel->setFrame({kSideSpace, kVerticalSpace, kDateWidth, lineHeight});
        m_contentLabel->setFrame(
            {kSideSpace + kDateWidth, kVerticalSpace, textWidth(width()), height() - 2 * kVerticalSpace});
    }

private:
    static constexpr qreal kVerticalSpace = 8;
    static constexpr qreal kSideSpace = 15;
    static constexpr qreal kDateWidth = 68;

    static qreal textWidth(qreal cellWidth) { return cellWidth - kDateWidth - 2 * kSideSpace; }
    static QString userFriendlyDateForDate(const QDateTime& date)
    {
        // The fixed locale keeps the form the same whatever the device's language: 15:05 becomes
        // "3:05pm".
        return DateFormat{"h:mma", "en_US"}.format(date).toLower();
    }

    std::shared_ptr<ui::Label> m_dateLabel;
    std::shared_ptr<ui::Label> m_contentLabel;
};

} // namespace

// The base gets no channel, so the overrides take the title and rows from the blog instead. The
// header is switched on because it carries the close button.
VZTLiveBlogViewRenderer::VZTLiveBlogViewRenderer(std::shared_ptr<VZTLiveBlog> blog,
    std::shared_ptr<ui::CollectionView> list, std::weak_ptr<VZTPresentCompleteLiveBlog> delegate)
    : VZTBaseChannelViewRenderer(nullptr, std::move(list))
    , m_liveBlog(std::move(blog))
    , m_delegate(std::move(delegate))
{
    setShowHeader(true);
}

void VZTLiveBlogViewRenderer::registerReusableCells()
{
    // The header is dequeued under the base's cell ID, which is not registered here, so the base
    // call has to stay.
    VZTBaseChannelViewRenderer::registerReusableCells();
    collectionView()->registerClass<VZTLiveBlogCollectionViewCell>(kVZTLiveBlogCellID);
}

QString VZTLiveBlogViewRenderer::identifierForItemAtIndex(int index) const
{
    const int post = index - headerRows();
    if (post < 0)
        return VZTBaseChannelViewRenderer::identifierForItemAtIndex(index);
    const auto& posts = m_liveBlog->posts();
    // The range is checked before the post is read. A row past the end or a post without an ID
    // gets an empty identifier; a post with ID 42 gets "post 42".
    if (post >= int(posts.size()) || !posts[post]->postID())
        return {};
    return QStringLiteral("post %1").arg(*posts[post]->postID());
}

int VZTLiveBlogViewRenderer::numberOfItems() const
{
    return int(m_liveBlog->posts().size()) + headerRows();
}

std::shared_ptr<ui::CollectionViewCell> VZTLiveBlogViewRenderer::cellForItemAtIndex(int index, const RowPlace&)
{
    if (index < headerRows()) {
        const auto header = dequeue<VZTChannelHeaderCell>(kVZTBaseChannelHeaderCellID, index);
        header->setTitleText(m_liveBlog->eventTitle(), true, false);
        header->setHeaderDelegate(shared(this));
        return header;
    }

    const auto cell = dequeue<VZTLiveBlogCollectionViewCell>(kVZTLiveBlogCellID, index);
    // Only the last row closes the card: with one header row and 4 posts that is index 4. Other
    // cells are reset, since a reused one may still be rounded.
    index + 1 == numberOfItems() ? applyRoundedCornersForBottom(*cell) : removeRoundedCorners(*cell);
    cell->configureCollectionViewCellFor(*m_liveBlog->posts().at(index - headerRows()));
    return cell;
}

QSizeF VZTLiveBlogViewRenderer::sizeForItemAtIndex(int index)
{
    if (index < headerRows())
        return {rowWidth(),
            VZTChannelHeaderCell::getHeightOfCellForTitleText(m_liveBlog->eventTitle(), rowWidth(), true, false)};
    // The height depends on where the text wraps, so it is measured at the very width that is
    // returned.
    const qreal width = rowWidth() - kCardInsets;
    return {width,
        VZTLiveBlogCollectionViewCell::heightOfCellForPost(*m_liveBlog->posts().at(index - headerRows()), width)};
}

// The index is ignored, so the header and the posts lead to the same page. An address that makes
// no usable Url opens nothing.
void VZTLiveBlogViewRenderer::itemSelectedAtIndex(int, std::optional<ui::IndexPath>)
{
    const Url page(percentEscape(m_liveBlog->eventURL()));
    if (const auto delegate = m_delegate.lock(); delegate && page)
        delegate->presentCompleteLiveBlog(page);
}

void VZTLiveBlogViewRenderer::closeButtonWasTapped(ui::Button&)
{
    if (const auto delegate = m_delegate.lock())
        delegate->closeButtonWasTapped();
}

} // namespace vzt
