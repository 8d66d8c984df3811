#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

/// What the inspector says of one view below the application's root view.
class ViewReport {
public:
    enum class Placement { OnScreen, PartlyOffScreen, OffScreen };

    ViewReport(const ui::View& view, const ui::View& root, const ui::View& inspector);

    /// In the root view's coordinates.
    QRectF rect() const;
    Placement placement() const;
    bool isRootOrInspector() const { return &m_view == &m_root || &m_view == &m_inspector; }

    /// The class of the innermost controller whose view holds it. Empty when there is none.
    QString nameOfController() const;
    QString frameText() const;
    QString autoresizingText() const;
    QString backgroundText() const;
    QString notes() const;
    QColor highlightColor() const;

private:
    bool isUntappableControl() const;

    const ui::View& m_view;
    const ui::View& m_root;
    const ui::View& m_inspector;
};

} // namespace vzt
