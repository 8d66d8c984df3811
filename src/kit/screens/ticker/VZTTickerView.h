#pragma once

#include "kit/screens/ticker/VZTTickerItemView.h"
#include "kit/screens/ticker/VZTTickerViewDelegate.h"
#include "platform/foundation/Timer.h"

namespace vzt {

/// The strip that shows breaking news and live videos one at a time, fading from each to the next.
class VZTTickerView : public ui::View, public VZTTickerItemViewDelegate {
public:
    using Items = std::vector<std::shared_ptr<VZTItemModel>>;

    static constexpr qreal kHeight = 32;

    explicit VZTTickerView(std::weak_ptr<VZTTickerViewDelegate> delegate);

    /// Shows the first item and starts the cycle anew. The index stays as it is.
    void setAlertItems(Items items);
    const Items& alertItems() const { return m_alertItems; }
    const std::vector<std::shared_ptr<VZTTickerItemView>>& tickerViews() const { return m_tickerViews; }
    void reloadData();
    void resetItemViews();

    size_t currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(size_t index) { m_currentIndex = index; }
    /// An index past the end stands for the first item.
    void displayItemAtIndex(size_t index, bool animated);

    bool isDark() const { return m_isDark; }
    void setDark(bool dark);

    /// A disabled ticker has no delegate, observes nothing and stands still.
    void disableTicker();
    /// Gives the delegate and the observations back.
    void enableTicker(std::weak_ptr<VZTTickerViewDelegate> delegate);

    void didSelectTickerItemView(VZTTickerItemView& view) override;

    /// Readers take the strip as one button, named after the item that it shows, however the items fade.
    QString accessibilityLabel() const override;
    ui::AccessibilityRole accessibilityRole() const override { return ui::AccessibilityRole::Button; }
    bool accessibilityActivate() override;

protected:
    void setUp() override;
    void willMoveToSuperview(View* superview) override;

private:
    void startTimer();
    void showItem(const std::shared_ptr<VZTItemModel>& item) const;
    void fadeInCurrentView(bool animated);
    /// The item that shows.
    VZTTickerItemView* currentView() const;

    std::weak_ptr<VZTTickerViewDelegate> m_delegate;
    Items m_alertItems;
    std::vector<std::shared_ptr<VZTTickerItemView>> m_tickerViews;
    std::shared_ptr<ui::View> m_separatorView;
    std::vector<Subscription> m_observations;
    Timer m_autoscrollTimer;
    size_t m_currentIndex = 0;
    bool m_isDark = false;
};

} // namespace vzt
