#pragma once

#include "platform/ui/controllers/ContainerController.h"

namespace vzt::ui {

class PageViewController;
class PanGestureRecognizer;

/// Asked each time that a drag uncovers a side; the pager keeps no neighbours. Null, or the page itself, means none.
class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;
    virtual std::shared_ptr<ViewController> viewControllerBefore(PageViewController& pager, ViewController& page) = 0;
    virtual std::shared_ptr<ViewController> viewControllerAfter(PageViewController& pager, ViewController& page) = 0;
};

/// Hears of drags only. Both pages are children of the pager during both calls.
class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;
    virtual void pageViewControllerWillTransition(PageViewController& pager, ViewController& pending) { }
    /// After the pages' "did" hooks. `completed` is false when the reader stayed on `previous`.
    virtual void pageViewControllerDidFinishAnimating(
        PageViewController& pager, ViewController& previous, bool completed)
    {
    }
};

/// Pages that are dragged sideways. An uncovered neighbour hears `viewWillAppear`, so that it can get ready, but
/// `viewDidAppear` only when the drag completes. Otherwise it disappears again and the page that stayed reappears.
class PageViewController : public ContainerController {
public:
    enum class Direction { Forward = 0, Reverse = 1 };

    PageViewController();

    void setDataSource(std::weak_ptr<PageViewControllerDataSource> source) { m_dataSource = std::move(source); }
    void setDelegate(std::weak_ptr<PageViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    /// The page that was last settled on. May be null.
    const std::shared_ptr<ViewController>& currentViewController() const { return m_current; }
    /// That page alone, or nothing.
    std::vector<std::shared_ptr<ViewController>> viewControllers() const;
    /// Does not load the pager's view. The completion never runs before this returns.
    void setViewController(std::shared_ptr<ViewController> page, Direction direction = Direction::Forward,
        bool animated = false, Completion completion = {});

    /// The drag that turns pages. It begins on the first and last pages too, and disabling it calls a turn off.
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }

    /// Turns as a completed drag would, and tells the delegate so.
    bool accessibilityTurnPage(PageTurn turn) override;

    bool shouldAutorotate() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void setUp() override;
    void loadView() override;

private:
    std::vector<std::shared_ptr<ViewController>> showingChildren() const override;
    void didFinishLoading() override;
    void tellReadersOfSwap(
        const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to) override;

    void pan();
    void dragTo(qreal travel);
    void uncover(int side);
    void settle(bool completes, qreal velocity);
    void endTurn(bool completed);
    void placePages(qreal offset);

    std::weak_ptr<PageViewControllerDataSource> m_dataSource;
    std::weak_ptr<PageViewControllerDelegate> m_delegate;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::shared_ptr<View> m_content;
    std::shared_ptr<ViewController> m_current;
    std::shared_ptr<ViewController> m_neighbour;
    /// Where the neighbour lies: -1 before the page, 1 after it, 0 at rest.
    int m_side = 0;
    qreal m_offset = 0;
    bool m_isDragging = false;
};

} // namespace vzt::ui
