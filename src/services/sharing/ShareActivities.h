#pragma once

#include "platform/system/sharing/Activity.h"
#include "platform/system/sharing/MailComposeViewController.h"

namespace vzt {

class KPSKShare;

inline const QString KPSKMailActivityType = QStringLiteral("KPSKMailActivityType");

/// Composes a mail from a `KPSKShare`, which unlike a plain text has a subject and may be HTML.
class KPSKMailActivity : public sys::Activity {
public:
    QString activityType() const override { return KPSKMailActivityType; }
    QString activityTitle() const override { return QStringLiteral("Mail"); }
    ui::Image activityImage() const override;
    bool canPerformWithActivityItems(const sys::ActivityItems& items) const override;
    void prepareWithActivityItems(const sys::ActivityItems& items) override;
    std::shared_ptr<ui::ViewController> activityViewController() override;

    const std::shared_ptr<KPSKShare>& shareObject() const { return m_shareObject; }

private:
    void mailComposeControllerDidFinishWithResult(sys::MailComposeViewController::Result result);

    std::shared_ptr<KPSKShare> m_shareObject;
    std::shared_ptr<sys::MailComposeViewController> m_mailViewController;
};

/// Opens the last item, when it is an address, in the desktop's browser.
class VZTShareViaSafariActivity : public sys::Activity {
public:
    QString activityType() const override { return QStringLiteral("OpenInSafaryActivityType"); }
    QString activityTitle() const override { return QStringLiteral("Open in Safari"); }
    ui::Image activityImage() const override;
    bool canPerformWithActivityItems(const sys::ActivityItems& items) const override { return true; }
    void prepareWithActivityItems(const sys::ActivityItems& items) override;
    void performActivity() override;

private:
    Url m_url;
};

} // namespace vzt
