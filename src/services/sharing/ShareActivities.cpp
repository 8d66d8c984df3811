/*
 * Turns shared items into a composed mail or an opened browser page. Each activity first picks
 * what it needs out of the items in `prepareWithActivityItems` and keeps it in a member; the later
 * call, `activityViewController` or `performActivity`, works from that member alone. Both end in
 * `activityDidFinish`, which is told whether the mail was sent or the page opened.
 */
#include "services/sharing/ShareActivities.h"

#include "platform/system/desktop/Desktop.h"
#include "services/sharing/KPSKShare.h"

namespace vzt {

namespace {

constexpr qreal kAttachmentQuality = 0.7;

sys::MailMessage messageFrom(const KPSKShare& share)
{
    sys::MailMessage message{.subject = share.subjectLine, .body = share.text, .isHtml = share.isTextHTML};
    if (!share.recipient.isEmpty())
        message.recipients.append(share.recipient);
    // Each address goes on a line of its own after the text: "Hi" with two addresses gives a body
    // of three lines.
    for (const Url& url : share.allURLs())
        message.body += '\n' + url.toString();
    for (const ui::Image& image : share.allImages())
        message.attachments.push_back({image.toJpeg(kAttachmentQuality), "image/jpeg", "pic.jpeg"});
    return message;
}

} // namespace

ui::Image KPSKMailActivity::activityImage() const
{
    return ui::Image::named("mail-icon.png");
}

bool KPSKMailActivity::canPerformWithActivityItems(const sys::ActivityItems&) const
{
    return sys::MailComposeViewController::canSendMail();
}

void KPSKMailActivity::prepareWithActivityItems(const sys::ActivityItems& items)
{
    // Items of other kinds are passed over, and the last `KPSKShare` wins. When there is none, the
    // share from an earlier call stays.
    for (const sys::ActivityItem& item : items) {
        const auto* object = std::get_if<std::shared_ptr<Object>>(&item);
        if (const auto share = object ? std::dynamic_pointer_cast<KPSKShare>(*object) : nullptr)
            m_shareObject = share;
    }
}

std::shared_ptr<ui::ViewController> KPSKMailActivity::activityViewController()
{
    // Built once and then kept, so the share must be prepared before the first call; a later one
    // does not change the mail. Without a share the mail starts empty.
    if (!m_mailViewController) {
        m_mailViewController
            = make<sys::MailComposeViewController>(m_shareObject ? messageFrom(*m_shareObject) : sys::MailMessage(),
                guarded(this, [this](sys::MailComposeViewController::Result result) {
                    mailComposeControllerDidFinishWithResult(result);
                }));
    }
    return m_mailViewController;
}

void KPSKMailActivity::mailComposeControllerDidFinishWithResult(sys::MailComposeViewController::Result result)
{
    activityDidFinish(result == sys::MailComposeViewController::Result::Sent);
}

ui::Image VZTShareViaSafariActivity::activityImage() const
{
    return ui::Image::named("safari-icon.png");
}

void VZTShareViaSafariActivity::prepareWithActivityItems(const sys::ActivityItems& items)
{
    // Emptiness is tested first, since `back()` on an empty list is undefined. A last item of
    // another kind leaves `m_url` as it was.
    if (const Url* url = items.empty() ? nullptr : std::get_if<Url>(&items.back()))
        m_url = *url;
}

void VZTShareViaSafariActivity::performActivity()
{
    activityDidFinish(m_url && sys::openUrl(m_url));
}

} // namespace vzt
