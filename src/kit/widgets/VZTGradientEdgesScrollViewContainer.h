#pragma once

#include "platform/ui/core/ShapeViews.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt {

/// Scrolls a section switcher sideways, and fades its edges to white while there is more beyond them.
class VZTGradientEdgesScrollViewContainer : public ui::View, public ui::ScrollViewDelegate {
public:
    using View::View;

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<ui::GradientView>& transparentLeftOverlayLayer() const { return m_leftFade; }
    const std::shared_ptr<ui::GradientView>& transparentRightOverlayLayer() const { return m_rightFade; }

    void addKPSectionView(const std::shared_ptr<ui::View>& view) { m_scrollView->addSubview(view); }
    /// Shows or hides both fades, until scrolling near an end decides otherwise. They are hidden at first.
    void enableGradientEdges(bool enabled);
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::GradientView> addFade(const QList<QColor>& colors, qreal from, qreal to);

    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<ui::GradientView> m_leftFade;
    std::shared_ptr<ui::GradientView> m_rightFade;
};

} // namespace vzt
