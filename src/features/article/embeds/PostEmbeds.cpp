/*
 * Keeps one entry for each quoted post, by its id. A preload rebuilds the entries from the new
 * body and starts the loads that are needed. An answer stores its view and tells the host which
 * segment to refresh; if the host is gone, the view is stored all the same.
 */
#include "features/article/embeds/PostEmbeds.h"

namespace vzt {

PostEmbeds::PostEmbeds(std::weak_ptr<EmbedHost> host)
    : m_host(std::move(host))
{
}

void PostEmbeds::setUp()
{
    m_twitterManager = make<VZTTwitterManager>();
    m_twitterManager->setDelegate(weak(this));
}

void PostEmbeds::preloadTweets(const VZTEmbeds& embeds)
{
    // Entries that the new body no longer quotes are dropped with this map.
    auto earlier = std::exchange(m_tweets, {});
    for (int index = 0; index < std::ssize(embeds) && m_tweets.size() < kMostPosts; ++index) {
        const QString& id = embeds[index]->tweetId();
        if (embeds[index]->type() != VZTEmbed::Type::Twitter || id.isEmpty() || m_tweets.contains(id))
            continue;

        Tweet& tweet = m_tweets[id] = earlier[id];
        // The segment may have moved since the last body.
        tweet.embedIndex = index;
        const bool hasPost = tweet.view && tweet.view->post();
        // A view without a post comes from a failed load, so its id is fetched again. An id still
        // on its way is not asked for twice.
        if (!hasPost && !std::exchange(tweet.isLoading, true))
            m_twitterManager->loadTweet(id);
    }
}

std::shared_ptr<PostView> PostEmbeds::viewForTweet(const QString& id) const
{
    const auto tweet = m_tweets.find(id);
    return tweet == m_tweets.end() ? nullptr : tweet->second.view;
}

void PostEmbeds::tweetLoaded(const QString& id, const std::shared_ptr<PostView>& view)
{
    const auto tweet = m_tweets.find(id);
    // A later body has dropped this post while it loaded.
    if (tweet == m_tweets.end())
        return;
    view->setDelegate(weak(this));
    tweet->second.view = view;
    tweet->second.isLoading = false;
    if (const auto host = m_host.lock())
        host->embedViewDidChange(tweet->second.embedIndex);
}

void PostEmbeds::postViewDidSelectPost(PostView&, const Post& post)
{
    if (const auto host = m_host.lock())
        host->openEmbedLink(post.permalink);
}

} // namespace vzt
