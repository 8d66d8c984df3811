#pragma once

#include "platform/ui/bars/Bar.h"
#include "platform/ui/bars/NavigationItem.h"

namespace vzt::ui {

/// The application's defaults for navigation bars, which each reads when it enters a window.
struct NavigationBarAppearance {
    Image backgroundImage;
    /// The hairline below the bar.
    bool showsShadow = true;
    /// The font and the colour count.
    TextAttributes titleTextAttributes;
};

/// The bar of a navigation controller. A subclass grows by overriding `sizeThatFits` and calling `sizeToFit`.
class NavigationBar : public Bar {
public:
    using Bar::Bar;

    static NavigationBarAppearance& appearance();

    /// Screens lie under a translucent bar, as they do at first, and start below an opaque one.
    bool isTranslucent() const { return m_isTranslucent; }
    void setTranslucent(bool translucent);
    /// Laid over the appearance defaults.
    void setTitleTextAttributes(const TextAttributes& attributes);

    const std::shared_ptr<NavigationItem>& topItem() const { return m_topItem; }
    /// For the navigation controller. With a `backItem` there is a back button.
    void setItems(std::shared_ptr<NavigationItem> topItem, std::shared_ptr<NavigationItem> backItem, bool animated);
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }
    /// What shows the top item's title: its own title view, or the bar's label. Null while it has neither.
    const std::shared_ptr<View>& titleView() const { return m_titleView; }

protected:
    void setUp() override;
    void didMoveToWindow() override;
    void boundsDidChange(const QRectF& oldBounds) override;

private:
    void addItemViews() override;
    void layoutItemViews() override;
    std::shared_ptr<View> makeBackButton();
    std::shared_ptr<View> makeTitleLabel() const;
    void layoutTitle(qreal from, qreal to);

    std::shared_ptr<NavigationItem> m_topItem;
    std::shared_ptr<NavigationItem> m_backItem;
    std::function<void()> m_backAction;
    std::shared_ptr<View> m_hairline;
    std::shared_ptr<View> m_leftView;
    std::shared_ptr<View> m_rightView;
    std::shared_ptr<View> m_titleView;
    TextAttributes m_titleAttributes;
    bool m_isTranslucent = true;
};

} // namespace vzt::ui
