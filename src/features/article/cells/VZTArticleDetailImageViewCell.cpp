/*
 * Fills a row with a remote picture, either an article's lead image or one from its body, and
 * works out the row's height. Both configuring methods end in show, which loads the picture and
 * sets its texts. Only the inline path listens for the arrival: articleImageDidLoad then derives
 * the height from the real proportions, stores it in the segment and tells the delegate.
 */
#include "features/article/cells/VZTArticleDetailImageViewCell.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "features/article/body/VZTEmbed.h"
#include "features/article/cells/VZTArticleDetailImageView.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/ViewUtilities.h"

namespace vzt {

namespace {

constexpr int kSideMargin = 6;
constexpr int kInlineMargin = 13;
/// A picture that is more times as tall as it is wide is cropped.
constexpr int kTallestAspect = 8;

qint64 pictureWidth(unsigned rowWidth)
{
    // Signed arithmetic with a floor of 0 keeps a very narrow row from wrapping round: a width of
    // 320 gives 308, and 10 gives 0.
    return std::max<qint64>(qint64(rowWidth) - 2 * kSideMargin, 0);
}

} // namespace

void VZTArticleDetailImageViewCell::setUp()
{
    VZTCollectionViewCell::setUp();
    m_imageView = contentView()->add<VZTArticleDetailImageView>();
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(kCardCornerRadius);
    m_imageView->setClipsToBounds(true);
}

void VZTArticleDetailImageViewCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    m_imageView->setFrame(ui::inset(bounds(), kSideMargin, m_verticalMargin));
}

unsigned VZTArticleDetailImageViewCell::heightForLeadImageWithWidth(unsigned width)
{
    return unsigned(defaultHeightForWidth(qreal(pictureWidth(width))));
}

unsigned VZTArticleDetailImageViewCell::defaultHeightForInlineImageWithWidth(unsigned width)
{
    // Adds the 13 above and below that layoutSubviews takes off again for an inline picture.
    return heightForLeadImageWithWidth(width) + 2 * kInlineMargin;
}

void VZTArticleDetailImageViewCell::configureImageViewForArticle(const VZTItemModel& article)
{
    const auto picture = article.representativeImage();
    if (article.isVideo() || !picture || picture->url().isNull())
        return;
    m_verticalMargin = 0;
    show(picture->url(), picture->caption(), picture->credit(), {});
}

void VZTArticleDetailImageViewCell::configureImageViewForEmbed(const std::shared_ptr<VZTEmbed>& embed, unsigned width)
{
    // Without an address the placeholder stays, rather than the picture of the cell's last use.
    const VZTImageEmbedContent& picture = embed->imageContent();
    m_verticalMargin = kInlineMargin;
    // The callback keeps its own segment and width, so a picture that comes in after the cell has
    // moved on still sets the height of the segment it belongs to.
    show(picture.url, picture.caption, picture.credit,
        guarded(this, [this, embed, width](QSize size) { articleImageDidLoad(*embed, width, size); }));
}

void VZTArticleDetailImageViewCell::show(
    const QString& url, const QString& caption, const QString& credit, std::function<void(QSize)> didLoad)
{
    remote_image::Options options;
    options.placeholder = ui::Image::named(kVZTDefaultImage);
    options.completion = [didLoad = std::move(didLoad)](const ui::Image& image) {
        // The lead picture passes no callback, and calling an empty std::function would throw.
        if (image && didLoad)
            didLoad(image.size().toSize());
    };
    remote_image::load(*m_imageView, url, std::move(options));
    m_imageView->setImageCaption(cleanedText(caption));
    // Readers name the picture by its caption, and pass over one that has none.
    m_imageView->setAccessibilityLabel(cleanedText(caption));
    m_imageView->setIsAccessibilityElement(!cleanedText(caption).isEmpty());
    m_imageView->setCredit(cleanedText(credit));
    setNeedsLayout();
}

void VZTArticleDetailImageViewCell::articleImageDidLoad(VZTEmbed& embed, unsigned width, QSize picture)
{
    // Also keeps the division below from meeting a width of 0.
    if (picture.isEmpty())
        return;
    const qint64 shownWidth = pictureWidth(width);
    // In a row 320 wide, a picture of 600 by 400 is shown 308 * 400 / 600 = 205 high, and the row
    // gets 205 + 26 = 231. One of 100 by 2000 would need 6160 and is held to 8 * 308 = 2464.
    const qint64 shownHeight = std::min(picture.height() * shownWidth / picture.width(), kTallestAspect * shownWidth);
    const auto height = unsigned(shownHeight + 2 * kInlineMargin);
    // A row configured again for the same segment and width ends here, so the news of a height
    // doesn't set off another round of layout.
    if (height == embed.calculatedHeight())
        return;

    // Stored before the delegate hears of it, so that it finds the new height when it measures.
    embed.setCalculatedHeight(height);
    if (const auto delegate = m_cellDelegate.lock())
        delegate->imageHeightDidChange();
}

} // namespace vzt
