/*
 * Shows a message for the reader to address and passes it on as a mailto address. The view is
 * stacked from the top down, each part starting where the last one ended. Sending reads the
 * recipients and the subject back from their fields, but takes the body from the message, turned
 * into plain text if it was HTML. Attachments travel as files whose paths go into the address.
 * Each way out ends in `finish`, which reports a result and leaves the dismissal to the owner.
 */
#include "platform/system/sharing/MailComposeViewController.h"

#include "platform/foundation/Files.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace vzt::sys {
namespace {

constexpr qreal kStatusBarHeight = 20;
constexpr qreal kRowHeight = 44;
constexpr qreal kMargin = 16;
constexpr qreal kTextSize = 16;

const QColor kBarColor(246, 246, 248);
const QColor kRuleColor(214, 214, 218);
const QColor kCaptionColor(128, 128, 134);
const QColor kActionColor(0, 122, 255);

// The line ends at `y` and reaches from `x` to the right edge, so it lies inside the row above it.
void addRule(ui::View& view, qreal x, qreal y)
{
    view.add(QRectF(x, y - 0.5, view.width() - x, 0.5))->setBackgroundColor(kRuleColor);
}

/// Plain text would lose where links lead, so each address is written out after its text.
QString withAddressesWrittenOut(const QString& html)
{
    // The shortest match for the text keeps two links in a row apart, and the dot also matches
    // line breaks, as a link's text may be wrapped.
    static const QRegularExpression anchor(R"re(<a\s[^>]*href=["']([^"']*)["'][^>]*>(.*?)</a>)re",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QString result;
    qsizetype copied = 0;
    for (const auto& link : anchor.globalMatch(html)) {
        // Copies what lies between the links and the link itself, so only the address is added.
        // `<a href="/news">Read</a>` is followed by " (/news)".
        result += html.mid(copied, link.capturedEnd() - copied);
        copied = link.capturedEnd();
        // A link whose text is already its address is left as it is.
        if (link.captured(1) != link.captured(2).trimmed())
            result += " (" + link.captured(1) + ')';
    }
    // The rest after the last link, or the whole text when there was none.
    return result + html.mid(copied);
}

// Keeps the signs that a list of recipients needs and encodes the others that have a meaning in an
// address. A subject of "Q&A" becomes "Q%26A", where a bare "&" would begin a new field.
QString escaped(const QString& text)
{
    return text.toUtf8().toPercentEncoding("@,");
}

} // namespace

bool MailComposeViewController::canSendMail()
{
    return canOpenUrl(Url("mailto:"));
}

MailComposeViewController::MailComposeViewController(MailMessage message, std::function<void(Result)> didFinish)
    : m_message(std::move(message))
    , m_didFinish(std::move(didFinish))
{
}

// The bar ends at 20 + 44 = 64, the recipients at 108 and the subject at 152, where the body
// begins.
void MailComposeViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    addBar();
    m_recipientsField = addField("To:", m_message.recipients.join(", "), kStatusBarHeight + kRowHeight);
    m_subjectField = addField("Subject:", m_message.subject, m_recipientsField->maxY());
    addBody(m_subjectField->maxY());
}

void MailComposeViewController::addBar()
{
    constexpr qreal kButtonWidth = 80;
    const qreal width = view()->width();

    view()->add(QRectF(0, 0, width, kStatusBarHeight))->setBackgroundColor(Qt::black);
    const auto bar = view()->add(QRectF(0, kStatusBarHeight, width, kRowHeight));
    bar->setBackgroundColor(kBarColor);
    bar->setTintColor(kActionColor);
    addRule(*bar, 0, kRowHeight);

    const auto title = bar->add<ui::Label>(bar->bounds());
    title->setText("New Message");
    title->setFont(ui::Font::boldSystem());
    title->setTextAlignment(ui::TextAlignment::Center);

    const auto addButton = [&](const QString& name, qreal x, const ui::Font& font, std::function<void()> action) {
        const auto button = bar->add<ui::Button>(ui::ButtonType::System, QRectF(x, 0, kButtonWidth, kRowHeight));
        button->setTitle(name);
        button->titleLabel()->setFont(font);
        button->onTap(guarded(this, std::move(action)));
    };
    addButton("Cancel", 0, ui::Font::system(), [this] { finish(Result::Cancelled); });
    addButton("Send", width - kButtonWidth, ui::Font::boldSystem(), [this] { send(); });
}

std::shared_ptr<ui::TextField> MailComposeViewController::addField(const QString& name, const QString& text, qreal y)
{
    const auto caption = view()->add<ui::Label>();
    caption->setText(name);
    caption->setFont(ui::Font::system(kTextSize));
    caption->setTextColor(kCaptionColor);
    // Measured after the font and text are set, since both decide the width. The field takes what
    // the caption leaves: with a caption 30 wide in a view of 375 it starts at 16 + 30 + 6 = 52
    // and is 375 - 52 - 16 = 307 wide.
    caption->sizeToFit();
    caption->setFrame({kMargin, y, caption->width() + 6, kRowHeight});

    const auto field = view()->add<ui::TextField>(
        QRectF(caption->maxX(), y, view()->width() - caption->maxX() - kMargin, kRowHeight));
    field->setFont(ui::Font::system(kTextSize));
    field->setText(text);
    addRule(*view(), kMargin, y + kRowHeight);
    return field;
}

void MailComposeViewController::addBody(qreal y)
{
    const auto scroller = view()->add<ui::ScrollView>(QRectF(0, y, view()->width(), view()->height() - y));
    const auto body = scroller->add<ui::TextView>();
    body->setFont(ui::Font::system(kTextSize));
    body->setTextContainerInset({kMargin, kMargin, kMargin, kMargin});
    body->setLineFragmentPadding(0);
    body->setText(plainBody());
    // The text view is made as tall as its whole text, and the scroller around it does the
    // scrolling.
    body->setSize({scroller->width(), body->sizeThatFits(scroller->size()).height()});
    scroller->setContentSize(body->size());
}

QString MailComposeViewController::plainBody() const
{
    if (!m_message.isHtml)
        return m_message.body;
    // Addresses are written out while the text is still HTML, as the conversion drops them. Images
    // leave a replacement character behind, which is removed.
    return QTextDocumentFragment::fromHtml(withAddressesWrittenOut(m_message.body))
        .toPlainText()
        .remove(QChar::ObjectReplacementCharacter);
}

void MailComposeViewController::send()
{
    // Spaces go from the recipients because the list was joined with ", " and the address wants
    // bare commas.
    QString address = "mailto:" + escaped(QString(m_recipientsField->text()).remove(' '))
        + "?subject=" + escaped(m_subjectField->text()) + "&body=" + escaped(plainBody());
    int number = 0;
    for (const auto& attachment : m_message.attachments) {
        // A numbered folder for each attachment keeps equal names apart: two called "photo.jpg"
        // become mail/1/photo.jpg and mail/2/photo.jpg. Only the last part of the name is used, so
        // "a/b.png" is stored as "b.png".
        const QString path = files::temporaryDirectory() + QString("/mail/%1/").arg(++number)
            + QFileInfo(attachment.fileName).fileName();
        // One attachment that cannot be written fails the whole message before the mail program is
        // opened.
        if (!files::write(path, attachment.data, files::Access::OwnerOnly))
            return finish(Result::Failed);
        address += "&attach=" + escaped(path);
    }
    // Sent means that the address was opened, not that the mail has left: what the reader does in
    // the mail program is not known here.
    finish(openUrl(Url(address)) ? Result::Sent : Result::Failed);
}

bool MailComposeViewController::accessibilityPerformEscape()
{
    // With no owner to tell, nobody would take the composer away, so the controller's own handling
    // applies.
    if (!m_didFinish)
        return ViewController::accessibilityPerformEscape();
    finish(Result::Cancelled);
    return true;
}

void MailComposeViewController::finish(Result result)
{
    // Editing ends first, because the owner may remove the view in its callback.
    view()->endEditing();
    if (m_didFinish)
        m_didFinish(result);
}

} // namespace vzt::sys
