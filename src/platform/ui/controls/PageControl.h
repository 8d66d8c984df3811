#pragma once

#include "platform/ui/controls/Control.h"

namespace vzt::ui {

/// A centred row of dots, one for each page. A tap on either half turns one page that way and sends `ValueChanged`.
class PageControl : public Control {
public:
    using Control::Control;

    int numberOfPages() const { return m_numberOfPages; }
    virtual void setNumberOfPages(int pages);
    /// Kept within the pages.
    int currentPage() const { return m_currentPage; }
    virtual void setCurrentPage(int page);
    void setHidesForSinglePage(bool hides);
    void setPageIndicatorTintColor(const QColor& color);
    void setCurrentPageIndicatorTintColor(const QColor& color);

    QSizeF sizeForNumberOfPages(int pages) const;
    QSizeF sizeThatFits(const QSizeF& limit) const override { return sizeForNumberOfPages(m_numberOfPages); }
    QString accessibilityText() const override;
    AccessibilityRole accessibilityRole() const override { return AccessibilityRole::Indicator; }

protected:
    void endTracking(const Touch& touch) override;

private:
    void draw(QPainter& painter) override;

    int m_numberOfPages = 0;
    int m_currentPage = 0;
    QColor m_dotColor{255, 255, 255, 77};
    QColor m_currentDotColor = Qt::white;
    bool m_hidesForSinglePage = false;
};

} // namespace vzt::ui
