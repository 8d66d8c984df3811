/*
 * Logs in as a guest, fetches a post and wraps the outcome in a view, which goes to a callback or
 * to the delegate.
 */
#include "features/article/embeds/VZTTwitterManager.h"

namespace vzt {

void VZTTwitterManager::loadTweetView(
    const QString& id, PostView::Style style, std::function<void(const std::shared_ptr<PostView>&)> completion)
{
    const auto deliver = [style, completion = std::move(completion)](const std::optional<Post>& post) {
        PostView::setDefaultLinkTextColor(Qt::red);
        completion(make<PostView>(post, style));
    };
    // An error of the log-in is ignored: the post is asked for regardless, and a missing one still
    // reaches the completion as a view.
    PostClient::shared().logInGuest(
        [id, deliver](const std::optional<Error>&) { PostClient::shared().loadPost(id, deliver); });
}

void VZTTwitterManager::loadTweet(const QString& id)
{
    if (m_delegate.expired())
        return;
    loadTweetView(id, tweetViewStyle(), [id, weakDelegate = m_delegate](const std::shared_ptr<PostView>& view) {
        view->setShowsActionButtons(true);
        if (const auto delegate = weakDelegate.lock())
            delegate->tweetLoaded(id, view);
    });
}

} // namespace vzt
