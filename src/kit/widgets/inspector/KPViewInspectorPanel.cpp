#include "kit/widgets/inspector/KPViewInspector.h"

#include "kit/theme/Colors.h"
#include "kit/widgets/inspector/StrutsAndBarsView.h"
#include "kit/widgets/inspector/ViewReport.h"
#include "platform/ui/controls/Button.h"

namespace vzt {
namespace {

using ui::TextAlignment;

constexpr qreal kRowHeight = 15;
constexpr qreal kFirstRowY = 70;
constexpr qreal kValueX = 105;
constexpr const char* kMagnifyingGlass = "   .--.\n  ( () )\n   `--'\\\n        \\\n";

const QColor kLightGrey(170, 170, 170);
const QColor kDarkGrey(85, 85, 85);

ui::Font boldFont(qreal size = 12)
{
    return ui::Font("CourierNewPS-BoldMT", size);
}

std::shared_ptr<ui::Label> addLabel(
    ui::View& parent, const QRectF& frame, const QString& text = {}, TextAlignment alignment = TextAlignment::Left)
{
    const auto label = parent.add<ui::Label>(frame);
    label->setFont(ui::Font("CourierNewPSMT", 12));
    label->setTextColor(Qt::white);
    label->setTextAlignment(alignment);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setText(text);
    return label;
}

void show(ui::Label& label, const QString& text, const QColor& color = Qt::white)
{
    label.setText(text);
    label.setTextColor(color);
}

void setAvailable(ui::Button& button, bool isAvailable)
{
    button.setEnabled(isAvailable);
    button.setBorderColor(isAvailable ? QColor(Qt::white) : kDarkGrey);
}

} // namespace

void KPViewInspector::addPanel()
{
    const bool isLandscape = width() > height();
    const QSizeF size = isLandscape ? QSizeF(460, 260) : QSizeF(300, 380);
    m_viewInspector = add(QRectF({(width() - size.width()) / 2, 30}, size));
    m_viewInspector->setBackgroundColor(Qt::black);
    m_viewInspector->setBorder(m_borderWidth, kLightGrey);
    m_viewInspector->setCornerRadius(8);
    ui::View& panel = *m_viewInspector;

    const auto banner = addLabel(panel, {5, 5, size.width() - 10, 60}, kMagnifyingGlass);
    banner->setFont(boldFont(9));
    banner->setNumberOfLines(5);
    banner->setBackgroundColor(colors::withAlpha(Qt::white, 0.1));
    banner->setCornerRadius(4);
    banner->setBorder(m_borderWidth, kLightGrey);
    addLabel(panel, {10, 50, 80, 12}, "KPViewInspector")->setFont(boldFont(8.5));

    const auto frameFromRight = [&](qreal distance) { return QRectF(size.width() - distance, 10, 45, 50); };
    const QColor shade = colors::withAlpha(Qt::black, 0.5);
    addButton(panel, "Pick", frameFromRight(155), [this] { selectPick(); })->setBackgroundColor(shade);
    addButton(panel, "Glass", frameFromRight(105), [this] { selectGlass(); })->setBackgroundColor(shade);
    addButton(panel, "Shoo", frameFromRight(55), [this] { selectClose(); });

    m_strutsAndBarsView = panel.add<StrutsAndBarsView>(QRectF(12, 73, 40, 40));
    m_strutsAndBarsView->setBackgroundColor(colors::withAlpha(Qt::black, 0.2));
    addRows();
    addControls(isLandscape);
}

void KPViewInspector::addRows()
{
    ui::View& panel = *m_viewInspector;
    const auto rowY = [](int row) { return kFirstRowY + row * kRowHeight; };
    const auto addValue = [&](int row, const QString& caption, qreal x = kValueX, qreal width = 190) {
        addLabel(panel, {x - 100, rowY(row), 100, kRowHeight}, caption, TextAlignment::Right);
        return addLabel(panel, {x, rowY(row), width, kRowHeight});
    };

    m_labelClass = addValue(0, "Class:");
    m_labelController = addLabel(panel, {75, rowY(1), 160, kRowHeight});
    m_labelFrame = addValue(2, "Frame:");
    m_labelTag = addValue(3, "Tag:");
    m_labelAutoresizing = addValue(4, "Autoresizing:");
    m_labelHidden = addValue(5, "Hidden:", kValueX, 40);
    m_labelAlpha = addValue(5, "Alpha:", 205, 60);
    m_labelColor = addLabel(panel, {25, rowY(6), 230, kRowHeight}, {}, TextAlignment::Center);
    m_labelNotes = addLabel(panel, {5, rowY(7), 280, 75});
    m_labelNotes->setNumberOfLines(0);
}

void KPViewInspector::addControls(bool isLandscape)
{
    ui::View& box = *m_viewInspector->add(isLandscape ? QRectF(275, 70, 180, 180) : QRectF(10, 250, 280, 124));
    m_buttonSuperview = addButton(box, "Superview", {0, 0, box.width(), 40}, [this] {
        if (const auto view = selectedView())
            setSelectedView(shared(view->superview()));
    });
    m_buttonPrevSibling = addButton(box, "Prev", {0, 42, 80, 40}, [this] { setSelectedView(sibling(-1)); });
    m_buttonNextSibling
        = addButton(box, "Next", {box.width() - 80, 42, 80, 40}, [this] { setSelectedView(sibling(1)); });
    m_buttonSubviews = addButton(box, "Subviews", {0, 84, box.width(), 40}, [this] {
        if (const auto view = selectedView(); view && !view->subviews().empty())
            setSelectedView(view->subviews().front());
    });

    m_labelNumberOfSiblings
        = addLabel(box, isLandscape ? QRectF(35, 126, 110, 40) : QRectF(85, 42, 110, 40), {}, TextAlignment::Center);
    m_labelNumberOfSiblings->setFont(boldFont());
}

std::shared_ptr<ui::Button> KPViewInspector::addButton(
    ui::View& parent, const QString& title, const QRectF& frame, std::function<void()> action)
{
    const auto button = parent.add<ui::Button>(frame);
    button->setTitle(title);
    button->titleLabel()->setFont(boldFont());
    button->setTitleColor(Qt::gray, ui::ControlState::Highlighted);
    button->setTitleColor(kDarkGrey, ui::ControlState::Disabled);
    button->setBackgroundColor(colors::withAlpha(Qt::white, 0.05));
    button->setCornerRadius(4);
    button->setBorder(m_borderWidth, kLightGrey);
    button->onTap(guarded(this, std::move(action)));
    return button;
}

void KPViewInspector::updateInspectorView(const ui::View& view, const ViewReport& report)
{
    using enum ViewReport::Placement;
    const auto placement = report.placement();

    show(*m_labelClass, ' ' + view.className());
    show(*m_labelController, report.nameOfController());
    show(*m_labelFrame, report.frameText(),
        placement == OffScreen      ? Qt::red
            : placement == OnScreen ? Qt::white
                                    : Qt::yellow);
    show(*m_labelTag, ' ' + QString::number(view.tag()));
    show(*m_labelAutoresizing, ' ' + report.autoresizingText());
    show(*m_labelHidden, view.isHidden() ? " YES" : " NO", view.isHidden() ? Qt::red : Qt::white);
    show(*m_labelAlpha, QString::asprintf(" %0.2f", view.alpha()), view.alpha() == 0 ? Qt::red : Qt::white);
    show(*m_labelColor, report.backgroundText());
    show(*m_labelNotes, report.notes());
    updateControls(view, report);
}

void KPViewInspector::updateControls(const ui::View& view, const ViewReport& report)
{
    setAvailable(*m_buttonSuperview, !report.isRootOrInspector());
    setAvailable(*m_buttonPrevSibling, sibling(-1) != nullptr);
    setAvailable(*m_buttonNextSibling, sibling(1) != nullptr);
    setAvailable(*m_buttonSubviews, &view != this && !view.subviews().empty());

    const size_t siblings = view.superview() ? view.superview()->subviews().size() : 0;
    m_labelNumberOfSiblings->setText(QString("Index:%1 Views:%2").arg(indexOf(view)).arg(siblings));
    m_buttonSubviews->setTitle(QString("Subviews (%1)").arg(view.subviews().size()));
}

} // namespace vzt
