#pragma once

#include "platform/ui/core/View.h"

namespace vzt::ui {

class ActivityIndicatorView;
class ScrollView;

/// Pull to refresh: add it to a scroll view as a subview. While it refreshes, the view rests lower by the control's
/// height; that room is no part of the view's `contentInset`, which may be set at any time.
class RefreshControl : public View {
public:
    static constexpr qreal kHeight = 60;

    RefreshControl();

    /// Runs when the user has pulled far enough, with `isRefreshing` already true. Wrap it in `guarded`.
    void addAction(std::function<void()> action) { m_actions.push_back(std::move(action)); }

    bool isRefreshing() const { return m_isRefreshing; }
    /// Neither runs the actions nor scrolls.
    void beginRefreshing();
    void endRefreshing();

    /// The spinner is grey until given a colour.
    void setTintColor(const QColor& color);

    QString accessibilityText() const override;

protected:
    void setUp() override;
    /// Puts the control above the content. Runs after every scroll near the top, so an override may move it.
    void layoutSubviews() override;
    void willMoveToSuperview(View* superview) override;
    void didMoveToSuperview() override;

private:
    friend class ScrollView;

    ScrollView* scrollView() const;
    /// How far the content has been drawn down from its top.
    qreal pull() const;
    void scrollViewDidScroll();

    std::shared_ptr<ActivityIndicatorView> m_spinner;
    std::vector<std::function<void()>> m_actions;
    bool m_isRefreshing = false;
    /// One pull refreshes once, however soon that ends.
    bool m_isArmed = true;
};

} // namespace vzt::ui
