#pragma once

#include "platform/ui/controls/Label.h"

namespace vzt {

/// A screen's title in the navigation bar: at the left beside the menu or back button, or centred on the bar.
class VZTNavbarTitleView : public ui::View {
public:
    enum class Layout { Plain = 0, DetailsPage = 1, AlternativeDetailsPage = 2, Centered = 3 };

    VZTNavbarTitleView();
    static std::shared_ptr<VZTNavbarTitleView> navbarTitleView(const QString& title = {});

    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    /// Trimmed, and empty for "null".
    void setTitle(const QString& title);
    void setAttributedText(const ui::AttributedString& text);
    /// Anything but 0 selects the small font.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    ui::Font titleFont() const;

    Layout titleViewLayout() const { return m_layout; }
    void enableDetailsPageLayout() { setLayout(Layout::DetailsPage); }
    void enableDetailsPageLayoutTEST() { setLayout(Layout::AlternativeDetailsPage); }
    void enableCenteredTitleLayout() { setLayout(Layout::Centered); }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void setLayout(Layout layout);
    void centerOnBar();

    std::shared_ptr<ui::Label> m_titleLabel;
    Layout m_layout = Layout::Plain;
    int m_fontSize = 0;
};

} // namespace vzt
