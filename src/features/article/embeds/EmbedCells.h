#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"

/// The cells that put a view of the page's in its place. The page may move that view to another cell later, and a
/// null one leaves the cell empty.
namespace vzt {

inline constexpr int BLOCKQUOTE_EMBED_HORIZONTAL_MARGIN = 4;
inline constexpr int BLOCKQUOTE_EMBED_VERTICAL_MARGIN = 2;

class EmbedCell : public VZTCollectionViewCell {
protected:
    /// Replaces the cell's view.
    void host(const std::shared_ptr<ui::View>& view, const ui::EdgeInsets& margins = {});
    void layoutSubviews() override;

private:
    ui::EdgeInsets m_margins;
};

class VZTIFrameEmbedCell : public EmbedCell {
public:
    void configureForIFrameWebviewWithNoMarginAssumptions(const std::shared_ptr<ui::View>& webView) { host(webView); }
    void configureForYouTubeIFrameWebview(const std::shared_ptr<ui::View>& webView);

    static qreal widthOfWebviewWithMarginGivenWidth(qreal width);
};

class VZTTableViewEmbedCell : public EmbedCell {
public:
    void configureForTableWebview(const std::shared_ptr<ui::View>& webView) { host(webView); }
};

class VZTBlockquoteEmbedCell : public EmbedCell {
public:
    void configureForBlockquoteEmbed(const std::shared_ptr<ui::View>& webView);
};

/// A post of the social network, centred. It has no height until the post has loaded.
class VZTTwitterCell : public VZTCollectionViewCell {
public:
    const QString& tweetId() const { return m_tweetId; }
    void tweetPlaceholderWithTweetId(const QString& id) { m_tweetId = id; }
    void setTweetView(const std::shared_ptr<ui::View>& view);

    static qreal heightForTweetView(const ui::View* view, qreal width);

protected:
    void layoutSubviews() override;

private:
    QString m_tweetId;
};

} // namespace vzt
