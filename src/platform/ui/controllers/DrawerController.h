#pragma once

#include "platform/ui/controllers/ContainerController.h"

#include <QPainterPath>

#include <optional>

namespace vzt::ui {

class PanGestureRecognizer;

/// A centre screen that slides to the right to uncover a menu. The menu's view is as large as the drawer's, and is
/// loaded with it; the ledge covers its right edge. The menu appears and disappears as it is uncovered, while the
/// centre counts as showing throughout. Completions always run, and never before the call returns.
class DrawerController : public ContainerController {
public:
    /// Where a drag must start to move the centre.
    enum class PanningMode { None = 0, CenterView = 1, AllViews = 6 };
    /// What touches on the ledge do while the menu is open.
    enum class CenterHiddenInteractivity { Interactive = 0, NotInteractive = 1, TapToClose = 2 };

    static constexpr qreal kDefaultLedge = 44;

    /// Either may be null.
    DrawerController(std::shared_ptr<ViewController> center, std::shared_ptr<ViewController> left);

    const std::shared_ptr<ViewController>& centerController() const { return m_center; }
    void setCenterController(std::shared_ptr<ViewController> center);
    const std::shared_ptr<ViewController>& leftController() const { return m_left; }

    /// From the moment it starts to open until it starts to close.
    bool isLeftSideOpen() const { return m_isOpen; }
    void openLeftView(bool animated = true, Completion completion = {});
    void closeLeftView(bool animated = true, Completion completion = {});
    void toggleLeftView(bool animated = true);
    /// Swings the centre off the screen and then shut. When it is shut already, only the completion runs.
    void closeLeftViewBouncing(Completion completion = {});

    /// The ledge: how much of the centre stays visible beside the open menu. A change is animated.
    qreal leftSize() const { return m_ledge; }
    void setLeftSize(qreal ledge, Completion completion = {});

    PanningMode panningMode() const { return m_panningMode; }
    /// A drag under way goes on.
    void setPanningMode(PanningMode mode) { m_panningMode = mode; }
    void setCenterHiddenInteractivity(CenterHiddenInteractivity interactivity);
    /// Whether a drag may stretch beyond the ledge.
    void setElastic(bool elastic) { m_isElastic = elastic; }
    /// Scales the time of a bouncing close.
    void setBounceDurationFactor(qreal factor) { m_bounceFactor = factor; }
    /// Scales the time of its outward swing alone.
    void setBounceOpenSideDurationFactor(qreal factor) { m_outwardFactor = factor; }

    /// Whether readers leave out a controller within the centre: while the menu is open beside it. The drawer tells
    /// them of the centre as the menu closes.
    bool coversFromReaders(const ViewController& within) const;

    /// Closes the open menu.
    bool accessibilityPerformEscape() override;

    bool shouldAutorotate() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void setUp() override;
    void loadView() override;
    void layoutChildren() override;
    QRectF centerViewBounds() const;
    /// The centre keeps within the box around this path, which is its bounds unless overridden.
    virtual QPainterPath generateCenterViewCornerRadiusPath() const;

private:
    class DragPolicy;

    std::vector<std::shared_ptr<ViewController>> showingChildren() const override;
    void didFinishLoading() override;
    void tellReadersOfSwap(
        const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to) override;

    qreal openOffset() const;
    void uncoverMenu(bool animated);
    void slide(bool open, Seconds duration, Curve curve, Completion completion);
    void cameToRest();
    void updateShield();
    bool allowsDrag(const PanGestureRecognizer& pan) const;
    void drag(const PanGestureRecognizer& pan);

    std::shared_ptr<ViewController> m_center;
    std::shared_ptr<ViewController> m_left;
    std::shared_ptr<View> m_menuHolder;
    /// Carries the centre, its shadow and the shield that takes touches in its place.
    std::shared_ptr<View> m_slider;
    std::shared_ptr<View> m_centerHolder;
    std::shared_ptr<View> m_shield;
    std::shared_ptr<DragPolicy> m_dragPolicy;
    std::optional<qreal> m_dragStart;
    /// Where the keyboard was as the menu began to show: it goes back there as the menu closes over the same screen.
    std::weak_ptr<View> m_focusBeneath;
    /// Waiting for the centre to come to rest.
    std::vector<Completion> m_completions;
    qreal m_ledge = kDefaultLedge;
    qreal m_bounceFactor = 1;
    qreal m_outwardFactor = 1;
    PanningMode m_panningMode = PanningMode::CenterView;
    CenterHiddenInteractivity m_interactivity = CenterHiddenInteractivity::Interactive;
    bool m_isElastic = true;
    bool m_isOpen = false;
    bool m_isMenuShowing = false;
    /// From the moment the open menu comes to rest until it starts to close: readers have been told of it.
    bool m_hasMenuCome = false;
};

} // namespace vzt::ui
