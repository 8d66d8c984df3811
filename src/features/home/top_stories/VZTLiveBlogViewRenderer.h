/*
 * Declares the renderer for a live blog's section and the interface through which it reports taps.
 * The renderer shares ownership of the blog but only refers weakly to its delegate, so a screen
 * can own the renderer and be its delegate without a cycle that keeps both alive.
 */
#pragma once

#include "features/sections/cells/VZTChannelHeaderCell.h"
#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"
#include "platform/foundation/Url.h"

namespace vzt {

class VZTLiveBlog;

class VZTPresentCompleteLiveBlog {
public:
    virtual ~VZTPresentCompleteLiveBlog() = default;
    virtual void presentCompleteLiveBlog(const Url& url) = 0;
    // Reports the tap on the header's close button. The renderer changes nothing itself, so
    // dismissing the blog and updating the list are up to the implementer.
    virtual void closeButtonWasTapped() = 0;
};

/// A running event: its title with a close button, then its posts. Any row opens the event's page.
class VZTLiveBlogViewRenderer : public VZTBaseChannelViewRenderer, public VZTChannelHeaderCellDelegate {
public:
    VZTLiveBlogViewRenderer(std::shared_ptr<VZTLiveBlog> blog, std::shared_ptr<ui::CollectionView> list,
        std::weak_ptr<VZTPresentCompleteLiveBlog> delegate);

    // The blog on display, which may be older than the last one fetched while a change is held
    // back.
    const std::shared_ptr<VZTLiveBlog>& liveBlog() const { return m_liveBlog; }

    int numberOfItems() const override;
    QString identifierForItemAtIndex(int index) const override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;
    void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath) override;
    void closeButtonWasTapped(ui::Button& button) override;

protected:
    /// It opens the whole live blog.
    bool headerOpensSomething() const override { return true; }
    void registerReusableCells() override;

private:
    std::shared_ptr<VZTLiveBlog> m_liveBlog;
    std::weak_ptr<VZTPresentCompleteLiveBlog> m_delegate;
};

} // namespace vzt
