#pragma once

#include "kit/screens/LayoutConstraint.h"
#include "kit/screens/VZTViewController.h"
#include "kit/widgets/KPSectionView.h"

#include <map>

namespace vzt {

namespace ui {
class Label;
class ScrollView;
} // namespace ui
class VZTConfig;

/// The reader's choices, and the ways to give feedback, share, rate and read the small print.
class VZTSettingsViewController : public VZTViewController, public KPSectionViewDelegate {
public:
    /// `completion` runs each time the screen has disappeared, also behind the browser. It may be empty.
    explicit VZTSettingsViewController(std::function<void()> completion = {});

    void sectionViewDidChangeToSection(KPSectionView& view, int index) override;
    void viewWillLayoutSubviews() override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void persistentLiveVideoHeightDidChange() override;

private:
    using Choice = std::function<void(int index)>;
    /// When a selector tells the reader of a choice of their own: after it is kept, or before.
    enum class Telling { AfterStoring, BeforeStoring };
    /// A selector's setting: `store` keeps a choice, `tell` comes only with the reader's own.
    struct Selector {
        Choice store;
        Choice tell;
        Telling telling = Telling::AfterStoring;
        int shown = 0;
        /// The choice that the settings' file is known to hold.
        int saved = 0;
    };
    using PageAddress = std::function<QString(const VZTConfig&)>;

    void addHeader();
    // Each of these adds its rows at the bottom of the content.
    void addSelectors();
    /// Answers the selector and its caption.
    std::pair<std::shared_ptr<KPSectionView>, std::shared_ptr<ui::Label>> addSelector(const QString& caption,
        const QStringList& titles, int index, Choice store, Choice tell = {}, Telling telling = Telling::AfterStoring);
    void addSwitch(const QString& caption, bool isOn, std::function<void(bool)> store,
        std::function<void(bool)> tell = {}, Telling telling = Telling::AfterStoring);
    /// A choice that the settings' file did not take goes back, and the reader learns why.
    void didSaveChoice(KPSectionView& view, int index, bool isSaved);
    void addButtons();
    std::shared_ptr<ui::Button> addButton(const QString& title, std::function<void()> action);
    void addPageButton(const QString& title, const PageAddress& address);
    void addLogoContainer();
    QRectF appendRow(qreal height, qreal spaceAbove);

    void didTapRateThisAppButton();

    std::function<void()> m_completion;
    LayoutConstraint m_topVerticalConstraint;
    std::shared_ptr<ui::View> m_page;
    std::shared_ptr<ui::ScrollView> m_mainScrollView;
    std::shared_ptr<ui::Button> m_rateThisAppButton;
    std::map<const KPSectionView*, Selector> m_selectors;
};

} // namespace vzt
