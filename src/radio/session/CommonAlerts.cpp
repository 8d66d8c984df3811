/*
 * Shows the alerts for token failures and for the service's own messages, and acts on the button
 * chosen. A token alert is kept in m_tokenAlert with this object as its delegate. The handler
 * compares against that pointer to tell whether a retry through StreamingService can follow.
 */
#include "radio/session/CommonAlerts.h"

#include "radio/beacons/BeaconManager.h"
#include "radio/service/StreamingService.h"
#include "radio/service/User.h"

namespace vzt::radio {
namespace {

const QString kTitle = QStringLiteral("Radio");

} // namespace

QString CommonAlerts::messageForTokenFailure(int code)
{
    switch (code) {
    case 400:
    case 403: return QStringLiteral("This device can no longer listen to the radio. Please contact us for help.");
    case 412:
        return QStringLiteral("The radio could not sign in. Please check that your device's date and time are set "
                              "correctly.");
    case 503: return QStringLiteral("The radio is down for maintenance. Please try again later.");
    default: return QStringLiteral("The radio could not sign in (error %1). Please try again.").arg(code);
    }
}

bool CommonAlerts::offersTryAgain(int code)
{
    // A 400 or 403 refuses this device, so repeating the call is not offered; for 412 the clock
    // can be put right, and for 503 the maintenance can end.
    return code != 400 && code != 403;
}

void CommonAlerts::showTokenFailure(int code)
{
    // One at a time: several failed calls can end in the same failure.
    if (m_tokenAlert && m_tokenAlert->isVisible())
        return;
    const auto choices = offersTryAgain(code) ? RQAlertChoices_TryAgain::choices() : RQAlertChoices_OK::choices();
    m_tokenAlert = RQAlertView::alertWithTitle(kTitle, messageForTokenFailure(code), shared(this), choices);
    m_tokenAlert->show();
}

void CommonAlerts::presentServiceAlert(const QString& title, const QString& message)
{
    RQAlertView::alertWithTitle(title, message, {}, RQAlertChoices_OK::choices())->show();
}

void CommonAlerts::alertViewHandleButtonIndex(RQAlertView& alert, int index)
{
    // The choice is reported for whichever alert called, before the check that lets only the token
    // alert go on.
    BeaconManager::defaultManager().beaconDialogSelection(
        std::nullopt, alert.choices().buttons.value(index), alert.message());
    if (&alert != m_tokenAlert.get())
        return;
    m_tokenAlert.reset();
    if (alert.choices().buttons.size() <= RQAlertChoices_TryAgain::kTryAgain
        || index != RQAlertChoices_TryAgain::kTryAgain)
        return;

    auto& service = StreamingService::streamingService();
    // A known account needs only a fresh token; without one, an anonymous sign-in has to come
    // first.
    if (hasText(User::sharedUser().accountID()))
        service.fetchWSToken();
    else
        service.signInAnonymous();
}

} // namespace vzt::radio
