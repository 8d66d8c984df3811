#pragma once

namespace vzt {

class Url;

/// The page that shows an article's web embeds and posts.
class EmbedHost {
public:
    virtual ~EmbedHost() = default;

    virtual void embedHeightDidChange() = 0;
    /// The segment at that index of the body has a new view.
    virtual void embedViewDidChange(int embedIndex) = 0;
    virtual void embeddedVideoTapped() = 0;
    /// Opens the browser, for a web address only.
    virtual void openEmbedLink(const Url& url) = 0;
};

} // namespace vzt
