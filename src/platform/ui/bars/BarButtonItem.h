#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/images/Image.h"
#include "platform/ui/text/AttributedString.h"

namespace vzt::ui {

class Bar;
class View;

/// The application's defaults for bar items. A bar reads them when it enters a window and when its items change.
struct BarButtonItemAppearance {
    Image backgroundImage;
    /// The font and the colour count.
    TextAttributes titleTextAttributes;
    TextAttributes disabledTitleTextAttributes;
    /// Stand in for the chevron, at their own size.
    Image backButtonImage;
    Image highlightedBackButtonImage;
    QPointF backButtonTitleOffset;
};

/// A button, a gap or any view in a navigation bar or toolbar. Wrap actions in `guarded`.
class BarButtonItem : public Object {
public:
    enum class SystemItem { Done, Cancel, Stop, Refresh, FlexibleSpace, FixedSpace };
    using Action = std::function<void()>;

    explicit BarButtonItem(const QString& title, Action action = {});
    /// Shown in the tint colour, unless the image is marked as an original.
    explicit BarButtonItem(const Image& image, Action action = {});
    explicit BarButtonItem(SystemItem kind, Action action = {});
    /// The view keeps its size and handles its own touches.
    explicit BarButtonItem(std::shared_ptr<View> customView);

    static std::shared_ptr<BarButtonItem> flexibleSpace();
    /// A negative width pulls its neighbours together, or the next item towards the edge.
    static std::shared_ptr<BarButtonItem> fixedSpace(qreal width);
    static BarButtonItemAppearance& appearance();

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    const Image& image() const { return m_image; }
    void setImage(const Image& image);
    const std::shared_ptr<View>& customView() const { return m_customView; }
    /// 0 for the natural width.
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    /// Passed on to a custom view that is a control.
    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool enabled);
    void setTintColor(const QColor& color);
    /// Laid over the appearance defaults.
    void setTitleTextAttributes(const TextAttributes& normal, const TextAttributes& disabled = {});
    /// The name of an item that shows only an image.
    void setAccessibilityLabel(const QString& label);
    void setAction(Action action) { m_action = std::move(action); }

    bool isSpace() const { return m_kind == SystemItem::FixedSpace || isFlexibleSpace(); }
    bool isFlexibleSpace() const { return m_kind == SystemItem::FlexibleSpace; }

private:
    friend class Bar;

    /// The custom view, or a new button; null for a space.
    std::shared_ptr<View> makeView();
    void didChange();

    std::optional<SystemItem> m_kind;
    QString m_title;
    QString m_accessibilityLabel;
    Image m_image;
    std::shared_ptr<View> m_customView;
    Action m_action;
    TextAttributes m_attributes;
    TextAttributes m_disabledAttributes;
    QColor m_tintColor;
    std::weak_ptr<Bar> m_bar;
    qreal m_width = 0;
    bool m_isEnabled = true;
};

} // namespace vzt::ui
