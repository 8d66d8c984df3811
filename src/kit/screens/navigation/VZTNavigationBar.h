#pragma once

#include "kit/screens/ticker/VZTTickerViewDelegate.h"
#include "platform/ui/bars/BarButtonItem.h"
#include "platform/ui/bars/NavigationBar.h"

namespace vzt {

class VZTNavigationController;
class VZTTickerView;

/// Its object is the bar.
inline const QString kVZTNavigationBarDidChangeHeight = "VZTNavigationBarDidChangeHeight";

/// The bar of every stack: opaque white or black, and taller while it carries the ticker, whose items it opens.
class VZTNavigationBar : public ui::NavigationBar, public VZTTickerViewDelegate {
public:
    using Action = ui::BarButtonItem::Action;
    using ui::NavigationBar::NavigationBar;

    /// The menu button for a light bar, and the one for a dark bar. Wrap the action in `guarded`.
    static std::shared_ptr<ui::BarButtonItem> hamburgerBarButton(Action action);
    static std::shared_ptr<ui::BarButtonItem> hamburgerBarButtonReversed(Action action);
    static std::shared_ptr<ui::BarButtonItem> inboxBarButton();

    std::shared_ptr<VZTNavigationController> navigationController() const { return m_navigationController.lock(); }
    void setNavigationController(std::weak_ptr<VZTNavigationController> controller);

    /// 44, or 76 with the ticker, whatever the frame is at the moment.
    qreal height() const;
    QSizeF sizeThatFits(const QSizeF& limit) const override { return {width(), height()}; }

    bool isDark() const { return m_isDark; }
    void setDark(bool dark);

    /// Whether the ticker shows. Setting it, changed or not, refills the ticker and announces the bar's height.
    bool isVisible() const { return m_isVisible; }
    void setVisible(bool visible);
    bool alertsVisible() const { return m_isVisible; }
    void redisplayAlerts() { setVisible(m_isVisible); }
    const std::shared_ptr<VZTTickerView>& tickerView();
    static std::vector<std::shared_ptr<VZTItemModel>> allBreakingNewsAlerts();

    void showItem(const std::shared_ptr<VZTItemModel>& item) override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void resetScrollViewContent();
    void processLiveVideoExperienceRequestWithTappedItem(const std::shared_ptr<VZTItemModel>& item);
    void fetchAndShowArticle(const VZTItemModel& item);
    void showWebLink(const std::shared_ptr<VZTItemModel>& item);

    std::weak_ptr<VZTNavigationController> m_navigationController;
    std::shared_ptr<ui::View> m_opaqueView;
    std::shared_ptr<VZTTickerView> m_tickerView;
    bool m_isDark = false;
    bool m_isVisible = false;
};

} // namespace vzt
