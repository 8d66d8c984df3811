/*
 * Declares a view that fetches and shows a single post, and the delegate through which its owner
 * hears of it. The owner makes the view by id, sets the delegate and then calls loadTweet(), as an
 * answer that finds no delegate is not reported again.
 */
#pragma once

#include "clients/posts/PostView.h"

namespace vzt {

class VZTTweetPlaceholderView;

class VZTTweetPlaceholderViewDelegate {
public:
    virtual ~VZTTweetPlaceholderViewDelegate() = default;

    // The size is that of the loaded post's view, not of the placeholder around it.
    virtual void tweetViewDidUpdateContentSize(VZTTweetPlaceholderView& view, const QSizeF& size) = 0;
    virtual void tweetViewDidSelectTweet(VZTTweetPlaceholderView& view, const Post& post) = 0;
};

/// Shows the social network's mark until it has fetched its own post.
class VZTTweetPlaceholderView : public ui::View, public PostViewDelegate {
public:
    static std::shared_ptr<VZTTweetPlaceholderView> tweetPlaceholderWithTweetId(const QString& id);
    static PostView::Style tweetViewStyle() { return PostView::Style::Regular; }

    void setDelegate(std::weak_ptr<VZTTweetPlaceholderViewDelegate> delegate) { m_delegate = std::move(delegate); }
    void loadTweet();

    void postViewDidSelectPost(PostView& view, const Post& post) override;

protected:
    void setUp() override;

private:
    QString m_tweetId;
    std::shared_ptr<ui::ImageView> m_twitterImage;
    std::weak_ptr<VZTTweetPlaceholderViewDelegate> m_delegate;
};

} // namespace vzt
