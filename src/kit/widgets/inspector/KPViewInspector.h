#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class Button;
class Label;
class PanGestureRecognizer;
} // namespace ui
class StrutsAndBarsView;
class ViewReport;

/// A developer's overlay that describes and highlights any view of the running application. No screen opens it: call
/// `enableInspectorLaunchWithLongPress` while debugging.
class KPViewInspector : public ui::View {
public:
    using View::View;

    static void enableInspectorLaunchWithLongPress();
    /// The one inspector, which is made and put over the key window when there is none.
    static std::shared_ptr<KPViewInspector> inspector();

    void attachInspectorToApplicationWindow();
    std::shared_ptr<ui::View> selectedView() const { return m_viewSelected.lock(); }
    /// Null is ignored.
    void setSelectedView(const std::shared_ptr<ui::View>& view);

    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override { endPicking(); }
    void touchesCancelled(const ui::Touch& touch) override { endPicking(); }

protected:
    void setUp() override;

private:
    // KPViewInspectorPanel.cpp
    void addPanel();
    void addRows();
    void addControls(bool isLandscape);
    std::shared_ptr<ui::Button> addButton(
        ui::View& parent, const QString& title, const QRectF& frame, std::function<void()> action);
    void updateInspectorView(const ui::View& view, const ViewReport& report);
    void updateControls(const ui::View& view, const ViewReport& report);

    void createReflectionOfSelectedView(const ViewReport& report);
    /// The selection's neighbour at that distance. May be null.
    std::shared_ptr<ui::View> sibling(int step) const;
    static int indexOf(const ui::View& view);
    void recognizePan();
    void selectPick();
    void selectGlass();
    void selectClose();
    void endPicking();

    std::weak_ptr<ui::View> m_viewApplication;
    std::weak_ptr<ui::View> m_viewSelected;
    std::shared_ptr<ui::View> m_viewInspector;
    std::shared_ptr<ui::View> m_viewReflection;
    std::shared_ptr<StrutsAndBarsView> m_strutsAndBarsView;
    std::shared_ptr<ui::Label> m_labelClass, m_labelController, m_labelFrame, m_labelTag, m_labelAutoresizing,
        m_labelHidden, m_labelAlpha, m_labelColor, m_labelNotes, m_labelNumberOfSiblings, m_labelPickAView;
    std::shared_ptr<ui::Button> m_buttonSuperview, m_buttonPrevSibling, m_buttonNextSibling, m_buttonSubviews;
    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
    QPointF m_panelOriginBeforePan;
    qreal m_borderWidth = 1;
    qreal m_glass = 0;
    bool m_pickingView = false;
};

} // namespace vzt
