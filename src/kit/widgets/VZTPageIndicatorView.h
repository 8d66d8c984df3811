#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

/// A row of dots, one for each page of a carousel.
class VZTPageIndicatorView : public ui::View {
public:
    VZTPageIndicatorView(int currentPage, int totalNumberOfPages);

    int selectedPage() const { return m_selectedPage; }
    void setSelectedPage(int page);
    int totalNumberOfPages() const { return m_totalNumberOfPages; }
    void setTotalNumberOfPages(int count);

    QSizeF sizeThatFits(const QSizeF& limit) const override;
    /// Keeps the centre.
    void sizeToFit() override { setBounds({{}, sizeThatFits({})}); }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void initializeDots();

    int m_selectedPage;
    int m_totalNumberOfPages;
};

} // namespace vzt
