#pragma once

#include "platform/ui/core/StatusBar.h"
#include "platform/ui/core/View.h"

namespace vzt::ui {

class DrawerController;
class NavigationController;
class NavigationItem;
class Presentation;

using Completion = std::function<void()>;

enum class ModalTransitionStyle { CoverVertical = 0, CrossDissolve = 2 };

enum class ModalPresentationStyle {
    /// The covered screen disappears, and its view leaves the window.
    FullScreen,
    /// The covered screen stays, dimmed, behind whatever the presented view leaves clear.
    Sheet,
};

enum class InterfaceOrientationMask { Portrait = 2, Landscape = 24, AllButUpsideDown = 26, All = 30 };

/// Owns a screen, or a part of one. Main thread only.
///
/// The appearance hooks run once for each change and in order, whether a container, a presentation or a plain
/// `addSubview` brings the view into a window. A "will" that is called off is followed by the opposite pair.
class ViewController : public ViewOwner {
public:
    ViewController();
    ~ViewController() override;

    /// Made on first use, by `loadView` and then `viewDidLoad`.
    const std::shared_ptr<View>& view();
    const std::shared_ptr<View>& viewIfLoaded() const { return m_view; }
    bool isViewLoaded() const { return bool(m_view); }
    /// For `loadView`.
    void setView(std::shared_ptr<View> view);

    const QString& title() const { return m_title; }
    /// Sets the navigation item's title too.
    void setTitle(const QString& title);
    const std::shared_ptr<NavigationItem>& navigationItem();
    bool isEditing() const { return m_isEditing; }
    virtual void setEditing(bool editing, bool animated = false) { m_isEditing = editing; }

    /// The view always lies under a translucent navigation bar; with this, under an opaque one too. Scroll views are
    /// never inset automatically.
    bool extendedLayoutIncludesOpaqueBars() const { return m_extendsUnderOpaqueBars; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes) { m_extendsUnderOpaqueBars = includes; }

    // Containment. The parent owns its children, and adds and removes their views itself.

    std::shared_ptr<ViewController> parentViewController() const { return m_parent.lock(); }
    std::vector<std::shared_ptr<ViewController>> childViewControllers() const { return m_children; }
    /// Takes the child from its former parent, and calls its `willMoveToParentViewController`.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    /// Calls `didMoveToParentViewController` with null.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) { }
    virtual void didMoveToParentViewController(ViewController* parent) { }

    /// The nearest parent of a class, or null.
    template <class T>
    std::shared_ptr<T> ancestor() const
    {
        for (auto parent = parentViewController(); parent; parent = parent->parentViewController()) {
            if (auto match = std::dynamic_pointer_cast<T>(parent))
                return match;
        }
        return nullptr;
    }
    std::shared_ptr<NavigationController> navigationController() const;
    /// The drawer that holds this controller or, failing that, the one that it was presented over.
    std::shared_ptr<DrawerController> drawerController() const;

    // Presentation. A whole tree of parents and children presents as one, so all its members give the same answers.
    // Completions always run, and never before the call returns. A new transition ends the one under way at once.

    /// When this tree presents something already, the last controller of that chain presents instead.
    virtual void presentViewController(
        std::shared_ptr<ViewController> controller, bool animated, Completion completion = {});
    /// Dismisses what this tree presents, with the chain above it; when it presents nothing, the tree itself.
    void dismissViewController(bool animated, Completion completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    /// The top of the tree that presented this one.
    std::shared_ptr<ViewController> presentingViewController() const;
    /// The end of the chain of presented controllers; this one when it presents nothing.
    std::shared_ptr<ViewController> topmostViewController();
    bool isBeingPresented() const;
    bool isBeingDismissed() const;
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }

    // The status bar follows the frontmost full-screen controller. The defaults leave it as it is.

    virtual StatusBarStyle preferredStatusBarStyle() const { return statusBar::style(); }
    virtual bool prefersStatusBarHidden() const { return statusBar::isHidden(); }
    void setNeedsStatusBarAppearanceUpdate();

    // Containers answer these with the child that they show. The toolkit itself keeps every screen upright.

    virtual bool shouldAutorotate() const { return true; }
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const
    {
        return InterfaceOrientationMask::AllButUpsideDown;
    }

    /// For containers. Announces a change to this controller and its showing children, unless it is no change.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    /// Where readers start when this screen comes: the title that its navigation bar shows for it, else its view, whose
    /// title (its first heading, as a story's headline is) or else first element they go to.
    virtual std::shared_ptr<View> accessibilityScreenStart() const;

    Responder* nextResponder() const override;
    /// A presented tree dismisses itself.
    bool accessibilityPerformEscape() override;
    void viewWillMoveToWindow(Window* window) final;
    void viewDidMoveToWindow() final;

protected:
    /// The title that the navigation bar shows for this screen, while it shows one that readers can read.
    std::shared_ptr<View> titleInBar() const;
    /// Calls `setView`. By default with a clear view of the screen's size that resizes with its superview.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool animated) { }
    virtual void viewDidAppear(bool animated) { }
    virtual void viewWillDisappear(bool animated) { }
    virtual void viewDidDisappear(bool animated) { }
    virtual void didReceiveMemoryWarning() { }

private:
    friend class ContainerController;
    friend class Presentation;

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    /// The children that appear and disappear with this controller.
    virtual std::vector<std::shared_ptr<ViewController>> showingChildren() const;
    /// Whether it announces its children's appearance itself, wherever their views are.
    virtual bool announcesChildren() const { return false; }
    virtual void didFinishLoading() { }

    bool isShowing() const { return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared; }
    bool followsWindow() const;
    void endAppearanceSoon();
    std::shared_ptr<ViewController> host() const;
    std::shared_ptr<ViewController> treeTop() const;

    std::shared_ptr<View> m_view;
    std::shared_ptr<NavigationItem> m_navigationItem;
    QString m_title;
    std::weak_ptr<ViewController> m_parent;
    std::vector<std::shared_ptr<ViewController>> m_children;
    /// The presentation that this controller makes, and the one that shows it.
    std::shared_ptr<Presentation> m_presentation;
    std::weak_ptr<Presentation> m_shownBy;
    Subscription m_memoryWarning;
    Appearance m_appearance = Appearance::Disappeared;
    int m_appearanceSerial = 0;
    ModalTransitionStyle m_transitionStyle = ModalTransitionStyle::CoverVertical;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    bool m_appearsAnimated = false;
    bool m_isLeavingWindow = false;
    bool m_isEditing = false;
    bool m_extendsUnderOpaqueBars = false;
};

} // namespace vzt::ui
