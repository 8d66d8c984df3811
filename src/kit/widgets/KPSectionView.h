#pragma once

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/Button.h"

namespace vzt {

class KPSectionView;

class KPSectionViewDelegate {
public:
    virtual ~KPSectionViewDelegate() = default;
    /// After every tap, also one on the section that was selected already.
    virtual void sectionViewDidChangeToSection(KPSectionView& view, int index) = 0;
};

/// A row of equally wide titles, with a plate that slides behind the selected one. Nothing is selected until
/// `setSection` says so.
class KPSectionView : public ui::View {
public:
    static constexpr int kNotFound = -1;

    using View::View;

    void setDelegate(std::weak_ptr<KPSectionViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::vector<std::shared_ptr<ui::Button>>& sectionButtons() const { return m_buttons; }
    void addSectionWithTitle(const QString& title, const ui::Image& image = {}, const ui::Image& selectedImage = {});
    /// The selection stays with its button.
    void insertSectionAtIndex(
        int index, const QString& title, const ui::Image& image = {}, const ui::Image& selectedImage = {});
    /// Removing the selected section selects the first.
    void removeSection(std::shared_ptr<ui::Button> section);
    void removeSectionAtIndex(int index) { removeSection(sectionAtIndex(index)); }
    void removeSectionWithTitle(const QString& title) { removeSection(sectionWithTitle(title)); }
    void removeAllSections();

    int indexOfSection(const std::shared_ptr<ui::Button>& section) const;
    int indexOfSectionWithTitle(const QString& title) const;
    /// Null where there is none.
    std::shared_ptr<ui::Button> sectionAtIndex(int index) const;
    std::shared_ptr<ui::Button> sectionWithTitle(const QString& title) const;

    int selectedIndex() const { return m_selectedIndex; }
    /// Only stores the index; `setSection` shows it too. Neither tells the delegate.
    void setSelectedIndex(int index) { m_selectedIndex = index; }
    void setSection(int index, bool animated);

    const std::shared_ptr<ui::ImageView>& indicatorView() const { return m_indicatorView; }
    ui::Image indicatorImage() const { return m_indicatorView->image(); }
    void setIndicatorImage(const ui::Image& image) { m_indicatorView->setImage(image); }
    const ui::Font& sectionTextFont() const { return m_font; }
    void setSectionTextFont(const ui::Font& font);
    QColor sectionTextColor() const { return m_textColor; }
    void setSectionTextColor(const QColor& color);
    QColor sectionTextColorSelected() const { return m_selectedTextColor; }
    void setSectionTextColorSelected(const QColor& color);
    void setAnimationDuration(Seconds duration) { m_animationDuration = duration; }

    /// Readers take a row of two sections, the first on and the second off, as one toggle named `name`: checked while
    /// the first is selected. Their press selects the other section, as a tap on it would.
    void setReadAsToggle(const QString& name);
    bool accessibilityActivate() override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void sectionButtonTapped(const std::shared_ptr<ui::Button>& button);
    void styleButtons();
    void markSelectedButton();
    void moveIndicator();

    std::weak_ptr<KPSectionViewDelegate> m_delegate;
    std::vector<std::shared_ptr<ui::Button>> m_buttons;
    std::shared_ptr<ui::ImageView> m_indicatorView;
    int m_selectedIndex = 0;
    ui::Font m_font = fonts::navSegmentedButton();
    QColor m_textColor = colors::mainDarkBlue();
    QColor m_selectedTextColor = colors::white();
    Seconds m_animationDuration = 300ms;
    bool m_isToggle = false;
};

} // namespace vzt
