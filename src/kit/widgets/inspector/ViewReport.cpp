#include "kit/widgets/inspector/ViewReport.h"

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/ImageView.h"

#include <cxxabi.h>

namespace vzt {
namespace {

QString classNameOf(const Object& object)
{
    const std::unique_ptr<char, decltype(&free)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, nullptr), free);
    return QString(name.get()).section("::", -1);
}

const char* contentModeNote(ui::ContentMode mode)
{
    switch (mode) {
    case ui::ContentMode::ScaleAspectFill: return "* CM: Aspect Fill\n";
    case ui::ContentMode::ScaleAspectFit: return "* CM: Aspect Fit\n";
    case ui::ContentMode::ScaleToFill: return "* CM: Scale to Fill\n";
    default: return "";
    }
}

} // namespace

ViewReport::ViewReport(const ui::View& view, const ui::View& root, const ui::View& inspector)
    : m_view(view)
    , m_root(root)
    , m_inspector(inspector)
{
}

QRectF ViewReport::rect() const
{
    QRectF rect = m_view.frame();
    for (const ui::View* view = &m_view; view != &m_root && view->superview();) {
        view = view->superview();
        rect.translate(view->origin() - view->bounds().topLeft());
    }
    return rect;
}

ViewReport::Placement ViewReport::placement() const
{
    const QRectF box = rect();
    const QSizeF screen = m_root.bounds().size();
    if (box.x() > screen.width() || box.right() < 0 || box.y() > screen.height() || box.bottom() < 0)
        return Placement::OffScreen;
    if (box.x() < 0 || box.right() > screen.width() || box.y() < 0 || box.bottom() > screen.height())
        return Placement::PartlyOffScreen;
    return Placement::OnScreen;
}

QString ViewReport::nameOfController() const
{
    for (const ui::View* view = &m_view; view && view != &m_inspector; view = view->superview()) {
        if (view->owner())
            return classNameOf(*view->owner());
    }
    return {};
}

QString ViewReport::frameText() const
{
    return QString::asprintf("% 0.1f %0.1f %0.1f %0.1f", m_view.x(), m_view.y(), m_view.width(), m_view.height());
}

QString ViewReport::autoresizingText() const
{
    constexpr std::pair<ui::AutoresizingFlag, const char*> kFlags[]
        = {{ui::FlexibleWidth, "FW "}, {ui::FlexibleHeight, "FH "}, {ui::FlexibleTopMargin, "FT "},
            {ui::FlexibleRightMargin, "FR "}, {ui::FlexibleLeftMargin, "FL "}, {ui::FlexibleBottomMargin, "FB "}};

    QString text;
    for (const auto& [flag, name] : kFlags)
        text += m_view.autoresizingMask() & flag ? name : "";
    return text.isEmpty() ? "None" : text;
}

QString ViewReport::backgroundText() const
{
    // A view starts out transparent, so one that was made so again cannot be told apart.
    const QColor color = m_view.backgroundColor();
    if (!color.isValid() || color == Qt::transparent)
        return "bg: Default (clearColor)";
    if (color == Qt::black)
        return "bg: [UIColor blackColor]";
    if (color == Qt::white)
        return "bg: [UIColor whiteColor]";
    return QString::asprintf(
        "r:%0.2f g:%0.2f b:%0.2f a:%0.2f", color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

QString ViewReport::notes() const
{
    QString text;
    const auto noteIf = [&](bool applies, const char* note) { text += applies ? note : ""; };
    noteIf(&m_view == &m_inspector, "* This is the KPViewInspector View. Move along. Nothing to see here.\n");
    noteIf(&m_view == &m_root, "* This is the Application Root View\n");
    noteIf(!m_view.isUserInteractionEnabled(), "* User Interaction Disabled\n");
    noteIf(!m_view.autoresizesSubviews(), "* Autoresize Subviews Disabled\n");
    noteIf(!isRootOrInspector() && placement() == Placement::OffScreen, "* This view is off screen\n");
    noteIf(!isRootOrInspector() && placement() == Placement::PartlyOffScreen, "* This view partially off screen\n");
    noteIf(m_view.clipsToBounds(), "* Subviews Clipped to Bounds\n");
    noteIf(dynamic_cast<const ui::ImageView*>(&m_view), contentModeNote(m_view.contentMode()));
    noteIf(isUntappableControl(), "* Warning! Control untappable\n");

    if (const QTransform t = m_view.transform(); !t.isIdentity()) {
        text += "* This view is transformed:\n"
            + QString::asprintf("tx:%0.2f ty:%0.2f a:%0.2f b:%0.2f c:%0.2f d:%0.2f ", t.dx(), t.dy(), t.m11(), t.m12(),
                t.m21(), t.m22());
    }
    return text;
}

QColor ViewReport::highlightColor() const
{
    if (isRootOrInspector())
        return Qt::green;
    if (isUntappableControl())
        return QColor::fromRgbF(1, 0.5f, 0);
    if (!m_view.transform().isIdentity())
        return Qt::blue;
    if (m_view.isHidden() || m_view.alpha() == 0)
        return Qt::red;
    return placement() == Placement::OnScreen ? Qt::green : Qt::yellow;
}

bool ViewReport::isUntappableControl() const
{
    const ui::View* parent = m_view.superview();
    const bool isTappable = m_view.isUserInteractionEnabled() && !m_view.isHidden() && parent
        && parent->bounds().intersects(m_view.frame());
    return dynamic_cast<const ui::Control*>(&m_view) && !isTappable;
}

} // namespace vzt
