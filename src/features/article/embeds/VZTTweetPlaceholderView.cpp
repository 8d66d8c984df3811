/*
 * Stands in for one post and then shows it. Creation only records the id; the fetch starts with
 * loadTweet(), whose answer adds the post's view and hides the mark. A selection within the post
 * is passed on to the delegate.
 */
#include "features/article/embeds/VZTTweetPlaceholderView.h"

#include "features/article/embeds/VZTTwitterManager.h"
#include "platform/ui/controls/ImageView.h"

namespace vzt {

std::shared_ptr<VZTTweetPlaceholderView> VZTTweetPlaceholderView::tweetPlaceholderWithTweetId(const QString& id)
{
    auto view = make<VZTTweetPlaceholderView>();
    view->m_tweetId = id;
    return view;
}

void VZTTweetPlaceholderView::setUp()
{
    View::setUp();
    m_twitterImage = add<ui::ImageView>(bounds());
    m_twitterImage->setImage(ui::Image::named("glyph_social"));
    m_twitterImage->setContentMode(ui::ContentMode::Center);
    m_twitterImage->setAutoresizingMask(ui::FlexibleSize);
}

void VZTTweetPlaceholderView::loadTweet()
{
    VZTTwitterManager::loadTweetView(
        m_tweetId, tweetViewStyle(), guarded(this, [this](const std::shared_ptr<PostView>& view) {
            view->setDelegate(weak(this));
            addSubview(view);
            // The mark goes after a failed load too, since a view is delivered even then.
            m_twitterImage->setHidden(true);
            // Told last, when the post's view is already in place.
            if (const auto delegate = m_delegate.lock())
                delegate->tweetViewDidUpdateContentSize(*this, view->size());
        }));
}

void VZTTweetPlaceholderView::postViewDidSelectPost(PostView&, const Post& post)
{
    if (const auto delegate = m_delegate.lock())
        delegate->tweetViewDidSelectTweet(*this, post);
}

} // namespace vzt
