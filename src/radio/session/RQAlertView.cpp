/*
 * Shows the radio's alerts through the platform's dialog and reports the chosen button once per
 * showing. show() builds the dialog and notes the alert in a list of weak pointers; a tap and a
 * dismissal from code both end in buttonTapped(), which lets go of the dialog, runs the subclass
 * hook and then tells the delegate. The variant with a check box asks its prompt's setting before
 * it shows, and writes the box's state back from that hook.
 */
#include "radio/session/RQAlertView.h"

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/dialogs/AlertView.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/RQDontShowAgainSetting.h"

#include <QPainter>

namespace vzt::radio {
namespace {

bool suppressing = false;

// Weak entries, so the list keeps no alert alive; a reader has to lock each one and skip those
// that have gone.
std::vector<std::weak_ptr<RQAlertView>>& shownAlerts()
{
    static std::vector<std::weak_ptr<RQAlertView>> alerts;
    return alerts;
}

} // namespace

std::shared_ptr<RQAlertView> RQAlertView::alertWithTitle(const QString& title, const QString& message,
    std::weak_ptr<RQAlertViewDelegate> delegate, const RQAlertChoices& choices)
{
    return make<RQAlertView>(title, message, std::move(delegate), choices);
}

RQAlertView::RQAlertView(
    QString title, QString message, std::weak_ptr<RQAlertViewDelegate> delegate, RQAlertChoices choices)
    : m_title(std::move(title))
    , m_message(std::move(message))
    , m_delegate(std::move(delegate))
    , m_choices(std::move(choices))
{
}

RQAlertView::~RQAlertView() = default;

void RQAlertView::show()
{
    if (m_alert)
        return;
    // A suppressed alert is dropped, not queued: lifting the suppression later does not bring it
    // up.
    if (suppressing) {
        RQ_INFO(RQAlertView, "Alert suppressed: %@ %@", m_title, m_message);
        return;
    }

    m_alert = make<ui::AlertView>(m_title, m_message);
    for (const QString& button : m_choices.buttons)
        m_alert->addButtonWithTitle(button);
    // Without buttons there is no index 0 to name as cancel, so -1 is passed.
    m_alert->setCancelButtonIndex(m_choices.buttons.isEmpty() ? -1 : 0);
    m_alert->setAccessoryView(makeAccessoryView());
    // The dialog keeps itself until it has gone, and this alert with it.
    m_alert->setHandler([self = shared(this)](int index) { self->buttonTapped(index); });
    shownAlerts().push_back(shared(this));
    m_alert->show();
}

bool RQAlertView::isVisible() const
{
    return bool(m_alert);
}

void RQAlertView::dismissWithButtonIndex(int index)
{
    if (!m_alert)
        return;
    // The handler may run inside the call below and reset m_alert, so this copy keeps the dialog
    // alive until the call returns.
    const auto alert = m_alert;
    alert->dismissWithClickedButtonIndex(index, false);
    // If the handler has already reported the tap, m_alert is null by now and this returns at
    // once; otherwise it delivers the index.
    buttonTapped(index);
}

void RQAlertView::buttonTapped(int index)
{
    if (!m_alert)
        return;
    // Cleared before anyone is told, so a second report is ignored and the delegate can call
    // show() on this same alert again.
    m_alert.reset();
    std::erase_if(shownAlerts(), [this](const auto& alert) { return alert.expired() || alert.lock().get() == this; });
    // Holds the alert through the hook and the delegate, which may drop the last outside
    // reference.
    const auto self = shared(this);
    // The hook runs first, so a delegate that reads the prompt's setting finds it already updated.
    didDismissWithButtonIndex(index);
    if (const auto delegate = m_delegate.lock())
        delegate->alertViewHandleButtonIndex(*this, index);
}

void RQAlertView::setSuppressingAlerts(bool suppressingAlerts)
{
    suppressing = suppressingAlerts;
}

bool RQAlertView::isSuppressingAlerts()
{
    return suppressing;
}

std::vector<std::shared_ptr<RQAlertView>> RQAlertView::visibleAlerts()
{
    // Strong references in a separate list let the caller dismiss alerts while going through it,
    // although each dismissal erases from the shared one.
    std::vector<std::shared_ptr<RQAlertView>> alerts;
    for (const auto& alert : shownAlerts())
        if (const auto shown = alert.lock(); shown && shown->isVisible())
            alerts.push_back(shown);
    return alerts;
}

// A square that a tap ticks, and its caption.
class RQAlertViewDontShowAgain::CheckBox : public ui::Control {
public:
    static constexpr qreal kHeight = 28;
    static constexpr qreal kBox = 18;

    void setUp() override
    {
        Control::setUp();
        setFrame({0, 0, 200, kHeight});
        m_caption = make<ui::Label>();
        m_caption->setText(QStringLiteral("Don't show again"));
        m_caption->setFont(ui::Font::system(14));
        m_caption->setTextColor(QColor(60, 60, 60));
        m_caption->setUserInteractionEnabled(false);
        addSubview(m_caption);
        // Readers and the keyboard take it as the check box it draws, with its state.
        setAccessibilityLabel(QStringLiteral("Don't show again"));
        setAccessibilityRole(ui::AccessibilityRole::Toggle);
        setAccessibilityChecked(false);
        onTap([this] { setSelected(!isSelected()); });
    }

    void layoutSubviews() override
    {
        m_caption->sizeToFit();
        const qreal x = kBox + 8;
        // Centres box, gap and caption as one. With a caption 110 wide in bounds of 200, the width
        // is 136, the box starts at 32 and the caption at 58. Content wider than the bounds starts
        // at 0. draw() reads the box's place from m_boxX.
        const qreal width = kBox + 8 + m_caption->width();
        const qreal left = std::max<qreal>(0, (bounds().width() - width) / 2);
        m_boxX = left;
        m_caption->setFrame({left + x, (kHeight - m_caption->height()) / 2, m_caption->width(), m_caption->height()});
    }

    void setSelected(bool selected) override
    {
        // Taps and setDontShowAgainChecked() both come through here, which keeps the drawing and
        // the accessibility state in step.
        Control::setSelected(selected);
        setAccessibilityChecked(selected);
        setNeedsDisplay();
    }

protected:
    void draw(QPainter& painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline runs half a unit inside the 18-unit square: from 5.5 to 22.5 down the height
        // of 28.
        const QRectF box(m_boxX + 0.5, (kHeight - kBox) / 2 + 0.5, kBox - 1, kBox - 1);
        const QColor blue(0, 122, 255);
        painter.setPen(QPen(isSelected() ? blue : QColor(160, 160, 160), 1.5));
        painter.setBrush(isSelected() ? blue : QColor(Qt::white));
        painter.drawRoundedRect(box, 4, 4);
        if (!isSelected())
            return;
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(box.left() + 4, box.center().y());
        tick.lineTo(box.left() + 7.5, box.bottom() - 4.5);
        tick.lineTo(box.right() - 4, box.top() + 4.5);
        painter.drawPath(tick);
    }

private:
    std::shared_ptr<ui::Label> m_caption;
    qreal m_boxX = 0;
};

RQAlertViewDontShowAgain::RQAlertViewDontShowAgain(QString title, QString message,
    std::weak_ptr<RQAlertViewDelegate> delegate, RQAlertChoices choices, QString promptId)
    : RQAlertView(std::move(title), std::move(message), std::move(delegate), std::move(choices))
    , m_promptId(std::move(promptId))
{
}

void RQAlertViewDontShowAgain::setUp()
{
    RQAlertView::setUp();
    // Made once here, not when the dialog asks for it, so the tick can be read and set before the
    // alert shows.
    m_checkBox = make<CheckBox>();
    if (!m_promptId.isEmpty())
        RQDontShowAgainSetting::setupDontShowAgainId(m_promptId, kDefaultReshow);
}

void RQAlertViewDontShowAgain::show()
{
    // A disabled prompt ends here without telling the delegate. An empty id skips the setting, and
    // the alert shows like a plain one.
    if (!m_promptId.isEmpty() && RQDontShowAgainSetting::hasDisabledDontShowAgainId(m_promptId))
        return;
    RQAlertView::show();
}

bool RQAlertViewDontShowAgain::isDontShowAgainChecked() const
{
    return m_checkBox->isSelected();
}

void RQAlertViewDontShowAgain::setDontShowAgainChecked(bool checked)
{
    m_checkBox->setSelected(checked);
}

std::shared_ptr<ui::View> RQAlertViewDontShowAgain::makeAccessoryView()
{
    return m_checkBox;
}

void RQAlertViewDontShowAgain::didDismissWithButtonIndex(int)
{
    // Runs for whichever button was chosen, so a tick counts even when the listener cancels.
    if (!m_promptId.isEmpty())
        RQDontShowAgainSetting::modifyDontShowAgainId(m_promptId, isDontShowAgainChecked());
}

} // namespace vzt::radio
