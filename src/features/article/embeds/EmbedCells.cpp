/*
 * Shows a view that the page supplies inside a cell. Handing one over replaces what the cell held
 * and asks for a layout. That layout then sets the frame: embeds fill the cell less the stored
 * margins, while posts are measured and centred.
 */
#include "features/article/embeds/EmbedCells.h"

namespace vzt {

namespace {

constexpr ui::EdgeInsets kVideoMargins{.left = 10, .right = 10};

} // namespace

void EmbedCell::host(const std::shared_ptr<ui::View>& view, const ui::EdgeInsets& margins)
{
    m_margins = margins;
    contentView()->removeAllSubviews();
    contentView()->addSubview(view);
    setNeedsLayout();
}

void EmbedCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    for (const auto& view : contentView()->subviews())
        view->setFrame(ui::inset(bounds(), m_margins));
}

void VZTIFrameEmbedCell::configureForYouTubeIFrameWebview(const std::shared_ptr<ui::View>& webView)
{
    host(webView, kVideoMargins);
}

qreal VZTIFrameEmbedCell::widthOfWebviewWithMarginGivenWidth(qreal width)
{
    // Takes off the same margins that the layout applies to such a player, so 320 gives 300.
    return width - kVideoMargins.horizontal();
}

void VZTBlockquoteEmbedCell::configureForBlockquoteEmbed(const std::shared_ptr<ui::View>& webView)
{
    host(webView,
        {BLOCKQUOTE_EMBED_VERTICAL_MARGIN, BLOCKQUOTE_EMBED_HORIZONTAL_MARGIN, BLOCKQUOTE_EMBED_VERTICAL_MARGIN,
            BLOCKQUOTE_EMBED_HORIZONTAL_MARGIN});
}

void VZTTwitterCell::setTweetView(const std::shared_ptr<ui::View>& view)
{
    contentView()->removeAllSubviews();
    contentView()->addSubview(view);
    setNeedsLayout();
}

qreal VZTTwitterCell::heightForTweetView(const ui::View* view, qreal width)
{
    // Measured with the same limits as in the layout, so that a row of this height fits the post.
    return view ? view->sizeThatFits({width, ui::kUnlimited}).height() : 0;
}

void VZTTwitterCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    for (const auto& view : contentView()->subviews())
        view->setFrame(ui::centered(view->sizeThatFits({width(), ui::kUnlimited}), bounds()));
}

} // namespace vzt
