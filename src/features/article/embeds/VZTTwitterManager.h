#pragma once

#include "clients/posts/PostView.h"

namespace vzt {

class VZTTwitterManagerDelegate {
public:
    virtual ~VZTTwitterManagerDelegate() = default;

    /// After a failure the view has no post, and says so.
    virtual void tweetLoaded(const QString& id, const std::shared_ptr<PostView>& view) = 0;
};

/// Fetches posts of the social network as a guest, and makes their views.
class VZTTwitterManager : public Object {
public:
    static PostView::Style tweetViewStyle() { return PostView::Style::Compact; }
    /// Always completes, later, with a view in the house colours.
    static void loadTweetView(
        const QString& id, PostView::Style style, std::function<void(const std::shared_ptr<PostView>&)> completion);

    void setDelegate(std::weak_ptr<VZTTwitterManagerDelegate> delegate) { m_delegate = std::move(delegate); }
    /// Does nothing without a delegate. The load does not need the manager to stay.
    void loadTweet(const QString& id);

private:
    std::weak_ptr<VZTTwitterManagerDelegate> m_delegate;
};

} // namespace vzt
