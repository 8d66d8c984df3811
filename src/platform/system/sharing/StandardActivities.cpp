/*
 * Provides the share sheet's built-in activities, which all share text. The common base gathers
 * the texts and addresses among the items into one string during `prepareWithActivityItems`, so
 * that has to come before an activity is performed or its screen is asked for. The subclasses
 * differ in where the string goes: into a configured web address, a mail composer or the
 * clipboard. Each reports its end through `activityDidFinish`.
 */
#include "platform/system/sharing/StandardActivities.h"

#include "platform/foundation/Configuration.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/system/sharing/MailComposeViewController.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vzt::sys {
namespace {

// Outlines on a 24-point grid.
constexpr const char* kBubble
    = "M12 4c5 0 9 3.1 9 7s-4 7-9 7c-.9 0-1.7-.1-2.5-.3L5 20l1-3.8C4.2 14.9 3 13.1 3 11c0-3.9 4-7 9-7z";
constexpr const char* kEnvelope = "M3 6h18v12H3zM3 6l9 7 9-7";
constexpr const char* kMegaphone = "M3 10v4h4l10 5V5L7 10zM7 14l1.5 5.5M20 9.5c1.3 1.3 1.3 3.7 0 5";
constexpr const char* kPeople = "M9 5a3 3 0 1 0 0 6 3 3 0 0 0 0-6zM3 19c0-6.5 12-6.5 12 0zM15 5.2c3.3 .6 3.3 5 0 "
                                "5.6M17 14.4c2.5 .6 4 2.2 4 4.6h-3";
constexpr const char* kSheets = "M9 8h11v13H9zM15 8V3H4v13h5";

/// Shares the texts and addresses among the items, joined into one text.
class TextActivity : public Activity {
public:
    // The outline is kept as a pointer, not copied, so it must outlive the activity, as the string
    // literals above do.
    TextActivity(QString type, QString title, const char* outline)
        : m_type(std::move(type))
        , m_title(std::move(title))
        , m_outline(outline)
    {
    }

    QString activityType() const override { return m_type; }
    QString activityTitle() const override { return m_title; }

    ui::Image activityImage() const override
    {
        return ui::Image::fromSvg(
            QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path fill='none' "
                       "stroke='#000' stroke-width='1.3' stroke-linejoin='round' stroke-linecap='round' d='")
                + m_outline + "'/></svg>",
            {36, 36});
    }

    // One text or address among the items is enough; the others are passed over.
    bool canPerformWithActivityItems(const ActivityItems& items) const override
    {
        return std::ranges::any_of(items, [](const ActivityItem& item) { return textOf(item).has_value(); });
    }

    // Joins the pieces in their order, without empty ones or repeats: "Title", "", an address and
    // "Title" again give "Title", a space and the address.
    void prepareWithActivityItems(const ActivityItems& items) override
    {
        QStringList pieces;
        for (const ActivityItem& item : items)
            pieces.append(textOf(item).value_or(QString()));
        // A null string equals an empty one in Qt, so this drops both the items without text and
        // the texts that are empty.
        pieces.removeAll(QString());
        pieces.removeDuplicates();
        m_text = pieces.join(' ');
    }

protected:
    const QString& text() const { return m_text; }

private:
    static std::optional<QString> textOf(const ActivityItem& item)
    {
        if (const auto* url = std::get_if<Url>(&item))
            return url->toString();
        const auto* text = std::get_if<QString>(&item);
        return text ? std::optional(*text) : std::nullopt;
    }

    QString m_type;
    QString m_title;
    const char* m_outline;
    QString m_text;
};

// The title does double duty: in lower case it also names the setting, so "Twitter" reads
// "share/twitter". Changing a title changes which setting is read.
class PostActivity : public TextActivity {
public:
    PostActivity(const QString& type, const QString& title, const char* outline)
        : TextActivity(type, title, outline)
        , m_address(configuration::value("share/" + title.toLower()))
    {
    }

    bool canPerformWithActivityItems(const ActivityItems& items) const override
    {
        // Without a configured address there is nothing to open, and the sheet leaves the activity
        // out.
        return !m_address.isEmpty() && TextActivity::canPerformWithActivityItems(items);
    }

    void performActivity() override
    {
        // The text is encoded before it is filled in, so "a b&c" goes in as "a%20b%26c" and cannot
        // split the address. Opening the address counts as completion.
        activityDidFinish(openUrl(Url(QString(m_address).replace("{text}", text().toUtf8().toPercentEncoding()))));
    }

private:
    QString m_address;
};

class MailActivity : public TextActivity {
public:
    using TextActivity::TextActivity;

    // Returning a screen means that `performActivity` is not called. The composer reports its
    // result here, and the finish handler then dismisses it. Cancelled and failed both count as
    // not completed.
    std::shared_ptr<ui::ViewController> activityViewController() override
    {
        using Result = MailComposeViewController::Result;
        return make<MailComposeViewController>(MailMessage{.body = text()},
            guarded(this, [this](Result result) { activityDidFinish(result == Result::Sent); }));
    }
};

class CopyActivity : public TextActivity {
public:
    using TextActivity::TextActivity;

    void performActivity() override
    {
        QGuiApplication::clipboard()->setText(text());
        activityDidFinish(true);
    }
};

} // namespace

// The order here is the order in the sheet. Each call makes new activities, because an activity
// stores the text it was prepared with.
std::vector<std::shared_ptr<Activity>> makeStandardActivities()
{
    return {
        make<PostActivity>(kActivityTypeMessage, "Message", kBubble),
        make<MailActivity>(kActivityTypeMail, "Mail", kEnvelope),
        make<PostActivity>(kActivityTypePostToTwitter, "Twitter", kMegaphone),
        make<PostActivity>(kActivityTypePostToFacebook, "Facebook", kPeople),
        make<CopyActivity>(kActivityTypeCopyToPasteboard, "Copy", kSheets),
    };
}

} // namespace vzt::sys
