#pragma once

#include "features/article/body/VZTEmbed.h"
#include "features/article/embeds/EmbedHost.h"
#include "features/article/embeds/VZTTwitterManager.h"

#include <map>

namespace vzt {

/// The posts that one article quotes. Their views are kept for the life of its page.
class PostEmbeds : public Object, public VZTTwitterManagerDelegate, public PostViewDelegate {
public:
    /// Further posts of a body are not fetched.
    static constexpr size_t kMostPosts = 100;

    explicit PostEmbeds(std::weak_ptr<EmbedHost> host);

    /// Fetches those that are neither there nor on their way.
    void preloadTweets(const VZTEmbeds& embeds);
    /// Null until it has loaded.
    std::shared_ptr<PostView> viewForTweet(const QString& id) const;

    void tweetLoaded(const QString& id, const std::shared_ptr<PostView>& view) override;
    void postViewDidSelectPost(PostView& view, const Post& post) override;

protected:
    void setUp() override;

private:
    struct Tweet {
        /// Of the first segment that quotes it.
        int embedIndex = 0;
        bool isLoading = false;
        std::shared_ptr<PostView> view;
    };

    std::weak_ptr<EmbedHost> m_host;
    std::shared_ptr<VZTTwitterManager> m_twitterManager;
    std::map<QString, Tweet> m_tweets;
};

} // namespace vzt
