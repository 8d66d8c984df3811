#pragma once

#include <memory>

namespace vzt {

class VZTItemModel;

class VZTArticleChangedFontDelegate {
public:
    virtual ~VZTArticleChangedFontDelegate() = default;

    /// The story font size changed while this article was on the screen.
    virtual void fontSizeChangedForArticle(const std::shared_ptr<VZTItemModel>& article) = 0;
};

} // namespace vzt
