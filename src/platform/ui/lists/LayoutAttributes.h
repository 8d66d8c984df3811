#pragma once

#include "platform/ui/lists/IndexPath.h"

#include <QRectF>
#include <QString>

namespace vzt::ui {

enum class ElementCategory { Cell = 0, SupplementaryView = 1, DecorationView = 2 };

inline const QString kElementKindSectionHeader = QStringLiteral("SectionHeader");
inline const QString kElementKindSectionFooter = QStringLiteral("SectionFooter");

/// Where a layout puts one element. It is a value: a layout that derives more from it wraps it.
struct LayoutAttributes {
    ElementCategory category = ElementCategory::Cell;
    /// Empty for cells.
    QString kind = {};
    IndexPath indexPath = {};
    QRectF frame = {};
    /// For a view that no data source fills, such as a decoration.
    QString title = {};

    friend bool operator==(const LayoutAttributes&, const LayoutAttributes&) = default;
};

/// Like `QRectF::intersects`, except that a frame without width or height counts when it lies within `rect`.
bool liesIn(const QRectF& frame, const QRectF& rect);

} // namespace vzt::ui
