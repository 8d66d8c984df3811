#pragma once

#include "radio/session/RQAlertView.h"

namespace vzt::radio {

/// The alerts of the radio's start-up, and what their buttons do. Main thread only.
class CommonAlerts : public Object, public RQAlertViewDelegate {
public:
    static CommonAlerts& sharedAlerts() { return sharedInstanceOf<CommonAlerts>(); }

    /// For a service token that could not be had. Codes that a sign-in mends, or that mean no network, show nothing.
    void showTokenFailure(int code);
    /// Gives the service's plain alerts (OK only) a face.
    static void presentServiceAlert(const QString& title, const QString& message);

    void alertViewHandleButtonIndex(RQAlertView& alert, int index) override;

    /// What the alerts say, by the code of the failure.
    static QString messageForTokenFailure(int code);
    static bool offersTryAgain(int code);

private:
    std::shared_ptr<RQAlertView> m_tokenAlert;
};

} // namespace vzt::radio
