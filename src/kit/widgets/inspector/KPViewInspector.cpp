#include "kit/widgets/inspector/KPViewInspector.h"

#include "kit/theme/Colors.h"
#include "kit/widgets/inspector/StrutsAndBarsView.h"
#include "kit/widgets/inspector/ViewReport.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {
namespace {

constexpr qint64 kInspectorTag = 67337738;
/// Longer than anybody presses by accident.
constexpr Seconds kLaunchPress = 3.3668869s;

std::shared_ptr<KPViewInspector>& slot()
{
    static auto& inspector = *new std::shared_ptr<KPViewInspector>;
    return inspector;
}

} // namespace

void KPViewInspector::enableInspectorLaunchWithLongPress()
{
    if (ui::Window* window = ui::Window::keyWindow()) {
        const auto launch = [](ui::LongPressGestureRecognizer& press) {
            if (press.state() == ui::GestureState::Began)
                inspector();
        };
        window->addGesture<ui::LongPressGestureRecognizer>(launch)->setMinimumPressDuration(kLaunchPress);
    }
}

std::shared_ptr<KPViewInspector> KPViewInspector::inspector()
{
    if (!slot()) {
        slot() = make<KPViewInspector>(ui::screen::bounds());
        slot()->attachInspectorToApplicationWindow();
    }
    return slot();
}

void KPViewInspector::setUp()
{
    View::setUp();
    setTag(kInspectorTag);
    setAutoresizingMask(ui::FlexibleSize);
    setBackgroundColor(colors::withAlpha(Qt::black, 0.3));
    m_borderWidth = ui::screen::scale() == 2 ? 0.5 : 1;
    addPanel();
    m_pan = addGesture<ui::PanGestureRecognizer>(guarded(this, [this] { recognizePan(); }));
}

void KPViewInspector::attachInspectorToApplicationWindow()
{
    const auto self = shared(this);
    removeFromSuperview();
    const ui::Window* window = ui::Window::keyWindow();
    if (!window || window->subviews().empty())
        return;

    const auto root = window->subviews().back();
    m_viewApplication = root;
    setFrame(root->bounds());
    root->addSubview(self);
    setSelectedView(root);
}

void KPViewInspector::setSelectedView(const std::shared_ptr<ui::View>& view)
{
    const auto root = m_viewApplication.lock();
    if (!view || !root)
        return;

    m_viewSelected = view;
    m_strutsAndBarsView->showMask(view->autoresizingMask());
    const ViewReport report(*view, *root, *this);
    createReflectionOfSelectedView(report);
    updateInspectorView(*view, report);
}

void KPViewInspector::createReflectionOfSelectedView(const ViewReport& report)
{
    if (m_viewReflection)
        m_viewReflection->removeFromSuperview();

    const QColor color = report.highlightColor();
    m_viewReflection = make<ui::View>(report.isRootOrInspector() ? bounds() : report.rect());
    m_viewReflection->setUserInteractionEnabled(false);
    m_viewReflection->setBorder(m_borderWidth, color);
    m_viewReflection->setBackgroundColor(colors::withAlpha(color, 0.25));
    insertSubviewBelow(m_viewReflection, m_viewInspector.get());
    ui::animate({.duration = 750ms, .repeat = true, .autoreverse = true},
        [&] { m_viewReflection->setBackgroundColor(colors::withAlpha(color, 0.1)); });
}

int KPViewInspector::indexOf(const ui::View& view)
{
    if (!view.superview())
        return 0;
    const auto siblings = view.superview()->subviews();
    return int(std::ranges::find(siblings, &view, &std::shared_ptr<ui::View>::get) - siblings.begin());
}

std::shared_ptr<ui::View> KPViewInspector::sibling(int step) const
{
    const auto view = selectedView();
    if (!view || !view->superview())
        return nullptr;
    const auto siblings = view->superview()->subviews();
    const int index = indexOf(*view) + step;
    return index >= 0 && index < int(siblings.size()) ? siblings[index] : nullptr;
}

void KPViewInspector::recognizePan()
{
    if (m_pan->state() == ui::GestureState::Began)
        m_panelOriginBeforePan = m_viewInspector->origin();
    m_viewInspector->setOrigin(m_panelOriginBeforePan + m_pan->translationInView(superview()));
}

void KPViewInspector::selectGlass()
{
    m_glass = m_glass + 0.45 > 1 ? 0.1 : m_glass + 0.45;
    m_viewInspector->setBackgroundColor(colors::withAlpha(Qt::black, m_glass));
}

void KPViewInspector::selectClose()
{
    removeFromSuperview();
    slot().reset();
}

void KPViewInspector::selectPick()
{
    m_viewInspector->setHidden(true);
    if (m_viewReflection)
        m_viewReflection->setHidden(true);

    m_labelPickAView = add<ui::Label>(bounds());
    m_labelPickAView->setText("Drag to Pick a View");
    m_labelPickAView->setTextColor(Qt::white);
    m_labelPickAView->setTextAlignment(ui::TextAlignment::Center);
    m_labelPickAView->setBackgroundColor(colors::withAlpha(Qt::blue, 0.2));
    m_pan->setEnabled(false);
    m_pickingView = true;
}

void KPViewInspector::touchesBegan(const ui::Touch&)
{
    if (const auto label = std::exchange(m_labelPickAView, nullptr))
        label->removeFromSuperview();
}

void KPViewInspector::touchesMoved(const ui::Touch& touch)
{
    const auto root = m_viewApplication.lock();
    if (!m_pickingView || !root)
        return;

    setHidden(true);
    const auto hit = shared(root->hitTest(touch.locationInView(root.get())));
    setHidden(false);
    if (hit && hit != selectedView())
        qInfo("Hit view: %s", qPrintable(hit->className()));
    setSelectedView(hit);
}

void KPViewInspector::endPicking()
{
    if (!std::exchange(m_pickingView, false))
        return;
    m_pan->setEnabled(true);
    m_viewInspector->setHidden(false);
    setSelectedView(selectedView());
}

} // namespace vzt
