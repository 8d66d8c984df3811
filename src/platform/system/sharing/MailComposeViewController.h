#pragma once

#include "platform/ui/controllers/ViewController.h"

#include <QStringList>

namespace vzt::ui {
class TextField;
}

namespace vzt::sys {

struct MailMessage {
    struct Attachment {
        QByteArray data;
        QString mimeType;
        QString fileName;
    };

    QStringList recipients;
    QString subject;
    QString body;
    bool isHtml = false;
    std::vector<Attachment> attachments;
};

/// Shows a message, lets the reader address it, and hands it to the desktop's mail program, which takes plain text
/// only.
class MailComposeViewController : public ui::ViewController {
public:
    enum class Result { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

    static bool canSendMail();

    /// `didFinish` is to dismiss the composer.
    MailComposeViewController(MailMessage message, std::function<void(Result)> didFinish);

    const MailMessage& message() const { return m_message; }

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    /// As the Cancel button: the owner hears that the message was cancelled, and takes the composer away.
    bool accessibilityPerformEscape() override;

protected:
    void viewDidLoad() override;

private:
    void addBar();
    std::shared_ptr<ui::TextField> addField(const QString& name, const QString& text, qreal y);
    void addBody(qreal y);
    QString plainBody() const;
    void send();
    void finish(Result result);

    MailMessage m_message;
    std::function<void(Result)> m_didFinish;
    std::shared_ptr<ui::TextField> m_recipientsField;
    std::shared_ptr<ui::TextField> m_subjectField;
};

} // namespace vzt::sys
