#pragma once

#include "platform/ui/controls/Label.h"

namespace vzt {

/// A label whose text can keep to its top or bottom edge.
class VZTVerticallyAlignedLabel : public ui::Label {
public:
    enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

    using Label::Label;

    VerticalAlignment verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(VerticalAlignment alignment);
    /// The band of `bounds` that the text takes.
    QRectF textRectForBounds(const QRectF& bounds) const;

protected:
    void drawText(QPainter& painter, const QRectF& rect) override;

private:
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Middle;
};

} // namespace vzt
