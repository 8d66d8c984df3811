#pragma once

#include "platform/ui/bars/BarButtonItem.h"

namespace vzt::ui {

/// What a navigation bar shows for one screen. Changes show at once. Items and views may be shared between screens.
class NavigationItem : public Object {
public:
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    /// Takes the title's place, at the size that it has now: centred if it fits, else squeezed between the items.
    const std::shared_ptr<View>& titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<View> view);

    /// Takes the back button's place.
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);

    /// Its title, or without one this screen's, labels the button that leads back here from the next screen.
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

private:
    friend class NavigationBar;

    template <class Value>
    void change(Value& property, Value value);

    QString m_title;
    std::shared_ptr<View> m_titleView;
    QSizeF m_titleViewSize;
    std::shared_ptr<BarButtonItem> m_left;
    std::shared_ptr<BarButtonItem> m_right;
    std::shared_ptr<BarButtonItem> m_back;
    std::weak_ptr<Bar> m_bar;
    bool m_hidesBackButton = false;
};

} // namespace vzt::ui
