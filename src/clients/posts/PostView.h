#pragma once

#include "clients/posts/PostClient.h"
#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class PostView;

class PostViewDelegate {
public:
    virtual ~PostViewDelegate() = default;
    virtual void postViewDidSelectPost(PostView& view, const Post& post) = 0;
};

/// A post as a card: author, date, text and, on request, a button that shares it. Without a post it says that this is
/// unavailable. It is made at the size that fits the screen's width.
class PostView : public ui::View {
public:
    enum class Style { Regular, Compact };

    explicit PostView(std::optional<Post> post, Style style = Style::Compact);

    const std::optional<Post>& post() const { return m_post; }
    void setDelegate(std::weak_ptr<PostViewDelegate> delegate) { m_delegate = std::move(delegate); }

    /// Of addresses, mentions and tags in the text.
    void setLinkTextColor(const QColor& color);
    /// For every view made from now on.
    static void setDefaultLinkTextColor(const QColor& color);
    /// Changes the height that fits.
    void setShowsActionButtons(bool shows);

    /// As wide as `limit`, but no wider than the screen less its margins.
    QSizeF sizeThatFits(const QSizeF& limit) const override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void addAuthor();
    void addShareButton();
    void share();
    qreal textTop() const;
    qreal textHeight(qreal width) const;

    std::optional<Post> m_post;
    Style m_style;
    std::weak_ptr<PostViewDelegate> m_delegate;
    std::shared_ptr<ui::ImageView> m_avatar;
    std::shared_ptr<ui::Label> m_name;
    std::shared_ptr<ui::Label> m_byline;
    std::shared_ptr<ui::Label> m_text;
    std::shared_ptr<ui::Button> m_shareButton;
};

} // namespace vzt
