#include "platform/ui/core/Accessibility.h"

#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/Window.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

namespace vzt::ui {
namespace {

/// Regions are whole numbers, so they count quarters of a point.
constexpr qreal kRegionUnits = 4;
constexpr qreal kCoveringAlpha = 0.95;

/// Walks the shown views from front to back, keeping track of what those in front have covered.
class Survey {
public:
    struct Sighting {
        View* view;
        QRectF rect;
        bool isExposedToReaders;
    };

    Survey()
    {
        stage::layOutWindows();
        const auto windows = Window::all();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window)
            visit(**window, {.clip = screen::bounds()});
    }

    std::vector<Sighting> sightings;

private:
    struct Context {
        QTransform toScreen;
        QRectF clip;
        qreal alpha = 1;
        bool isExposedToReaders = true;
    };

    static bool isOpaque(const ViewState& state)
    {
        const bool fills
            = state.contentMode == ContentMode::ScaleToFill || state.contentMode == ContentMode::ScaleAspectFill;
        return state.pose.background.alphaF() >= kCoveringAlpha
            || (fills && !state.contents.isNull() && !state.contents.hasAlphaChannel());
    }

    void visit(View& view, Context context)
    {
        const ViewState& state = view.state();
        context.alpha *= state.pose.alpha;
        context.toScreen = state.pose.toSuperview() * context.toScreen;
        context.isExposedToReaders &= !state.accessibilityElementsHidden;
        const QRectF rect = context.toScreen.mapRect(view.bounds()) & context.clip;
        if (state.clips())
            context.clip = rect;
        if (state.isHidden || context.alpha < kLeastVisibleAlpha || context.clip.isEmpty())
            return;

        const QRect units = QRectF(rect.topLeft() * kRegionUnits, rect.size() * kRegionUnits).toRect();
        const QRect open = (QRegion(units) - m_covered).boundingRect();
        for (auto subview = state.subviews.rbegin(); subview != state.subviews.rend(); ++subview)
            visit(**subview, context);
        if (open.isEmpty())
            return;

        const QRectF points(QPointF(open.topLeft()) / kRegionUnits, QSizeF(open.size()) / kRegionUnits);
        sightings.push_back({&view, points, context.isExposedToReaders});
        const bool isSquare = std::abs(context.toScreen.m11() * context.toScreen.m12()) < 1e-4;
        if (context.alpha >= kCoveringAlpha && isSquare && isOpaque(state))
            m_covered += units;
    }

    QRegion m_covered;
};

/// Such as the title inside a button.
bool repeatsItsContainer(const View& view)
{
    for (const View* above = view.superview(); above; above = above->superview()) {
        if (above->isAccessibilityElement())
            return above->accessibilityLabel() == view.accessibilityLabel();
    }
    return false;
}

QAccessible::Role desktopRole(AccessibilityRole role)
{
    switch (role) {
    case AccessibilityRole::None:
    case AccessibilityRole::Text: return QAccessible::StaticText;
    case AccessibilityRole::Image: return QAccessible::Graphic;
    case AccessibilityRole::Button: return QAccessible::Button;
    case AccessibilityRole::Link: return QAccessible::Link;
    case AccessibilityRole::TextField: return QAccessible::EditableText;
    case AccessibilityRole::Slider: return QAccessible::Slider;
    case AccessibilityRole::Indicator: return QAccessible::Indicator;
    case AccessibilityRole::Cell: return QAccessible::ListItem;
    case AccessibilityRole::Alert: return QAccessible::AlertMessage;
    case AccessibilityRole::Document: return QAccessible::Document;
    }
    return QAccessible::NoRole;
}

class AccessibleView : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleView(const std::shared_ptr<View>& view, QAccessibleInterface* parent)
        : m_view(view)
        , m_parent(parent)
    {
    }

    std::shared_ptr<View> view() const { return m_view.lock(); }

    bool isValid() const override { return !m_view.expired(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* parent() const override { return m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override
    {
        return isValid() ? desktopRole(view()->accessibilityRole()) : QAccessible::NoRole;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Value && role() == QAccessible::EditableText)
            return view()->accessibilityText();
        return kind == QAccessible::Name ? view()->accessibilityLabel() : QString();
    }

    QRect rect() const override
    {
        const QRectF shown = isValid() ? visibleRect(*view()) : QRectF();
        const QRectF inWindow(desktop::mapFromScreen(shown.topLeft()), desktop::mapFromScreen(shown.bottomRight()));
        return inWindow.normalized().toRect().translated(window()->mapToGlobal(QPoint()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = isValid() && view()->canBecomeFirstResponder();
        state.focused = isValid() && view()->isFirstResponder();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        const QRectF shown = isValid() ? visibleRect(*view()) : QRectF();
        if (name != pressAction() || shown.isEmpty())
            return;
        input::mousePress(shown.center());
        input::mouseRelease(shown.center());
    }

private:
    std::weak_ptr<View> m_view;
    QAccessibleInterface* m_parent;
};

/// The desktop window, whose children are the elements that are visible when it is asked.
class AccessibleScreen : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    QWindow* window() const override { return static_cast<QWindow*>(object()); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessible::Role role() const override { return QAccessible::Window; }
    QRect rect() const override { return window()->geometry(); }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? window()->title() : ""; }
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override { return children().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return int(children().indexOf(child)); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.active = window()->isActive();
        return state;
    }

private:
    QList<QAccessibleInterface*> children() const
    {
        std::erase_if(m_ids, [](const auto& entry) {
            if (entry.first.expired())
                QAccessible::deleteAccessibleInterface(entry.second);
            return entry.first.expired();
        });
        QList<QAccessibleInterface*> children;
        for (const auto& view : accessibilityElements()) {
            QAccessible::Id& id = m_ids[view];
            if (!id)
                id = QAccessible::registerAccessibleInterface(
                    new AccessibleView(view, const_cast<AccessibleScreen*>(this)));
            children.append(QAccessible::accessibleInterface(id));
        }
        return children;
    }

    mutable std::map<std::weak_ptr<View>, QAccessible::Id, std::owner_less<>> m_ids;
};

} // namespace

QRectF visibleRect(const View& view)
{
    const Survey survey;
    const auto sighting = std::ranges::find(survey.sightings, &view, &Survey::Sighting::view);
    return sighting == survey.sightings.end() ? QRectF() : sighting->rect;
}

std::unordered_map<const View*, QRectF> visibleRects()
{
    const Survey survey;
    std::unordered_map<const View*, QRectF> rects;
    for (const auto& sighting : survey.sightings)
        rects.emplace(sighting.view, sighting.rect);
    return rects;
}

std::vector<std::shared_ptr<View>> accessibilityElements()
{
    const Survey survey;
    std::vector<std::shared_ptr<View>> elements;
    for (auto sighting = survey.sightings.rbegin(); sighting != survey.sightings.rend(); ++sighting) {
        View& view = *sighting->view;
        if (sighting->isExposedToReaders && view.isAccessibilityElement() && !repeatsItsContainer(view))
            elements.push_back(shared(&view));
    }
    return elements;
}

void installAccessibility()
{
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
        return desktop::isOpen() && object == &desktop::window() ? new AccessibleScreen(object) : nullptr;
    });
}

} // namespace vzt::ui
