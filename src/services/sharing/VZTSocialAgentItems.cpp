// What each kind of share hands to each activity.

#include "services/sharing/VZTSocialAgent.h"

#include "content/config/VZTConfig.h"
#include "content/model/VZTChannel.h"
#include "content/model/VZTDeepLinkRequest.h"
#include "content/model/VZTVideo.h"
#include "content/text/Strings.h"
#include "services/alerts/VZTAlertCenterItem.h"
#include "services/sharing/KPSKShare.h"
#include "services/sharing/ShareActivities.h"
#include "services/sharing/VZTActivityItemProvider.h"

#include <QRegularExpression>

namespace vzt {

namespace {

using sys::ActivityItem;
using Values = QHash<QString, QString>;

// Counted in UTF-16 units, without the dots that `cutTitle` adds.
constexpr int kLongestTitle = 80;

QString linkOrSiteHome(const QString& link)
{
    return link.isEmpty() ? "http://" + newsSiteHost() + '/' : link;
}

QString cutTitle(const QString& title)
{
    if (title.size() < kLongestTitle)
        return title;
    // A character outside the basic plane takes two units. When the 80th unit is the first half of
    // such a pair, the cut moves back to 79 units, as half a character is not valid text.
    // Otherwise a title of 100 units becomes its first 80 and three dots.
    const bool splitsCharacter = title[kLongestTitle - 1].isHighSurrogate();
    return title.left(kLongestTitle - splitsCharacter) + "...";
}

template <class Getter>
QString configured(Getter getter)
{
    // Templates are looked up at each call, so a configuration that arrives later is used by the
    // next share.
    const auto config = VZTConfig::current();
    return config ? std::invoke(getter, *config) : QString();
}

/// In one pass, so that a value which looks like a placeholder stays as it is.
QString filled(const QString& pattern, const Values& values)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{\w+\}\})"));
    QString text = pattern;
    // Matches are positions in `pattern`, while `text` changes length with every replacement;
    // `shift` is the difference so far. In "{{headline}}: {{link}}" the value "Storm" replaces 12
    // characters by 5, so `shift` is -7 and the link, found at 14, is replaced at 7.
    qsizetype shift = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(pattern)) {
        // A placeholder without a value is replaced by itself, and so stays visible in the text.
        const QString value = values.value(match.captured(), match.captured());
        text.replace(match.capturedStart() + shift, match.capturedLength(), value);
        shift += value.size() - match.capturedLength();
    }
    return text;
}

// Only the values are escaped; the template is HTML already and keeps its markup. `values` is a
// copy because the loop rewrites it in place.
QString filledHtml(const QString& pattern, Values values)
{
    // `toHtmlEscaped` leaves the single quote alone. It is replaced afterwards, since the
    // ampersand of "&#39;" would otherwise be escaped in turn. "Bay's <b>" becomes "Bay&#39;s
    // &lt;b&gt;".
    for (QString& value : values)
        value = value.toHtmlEscaped().replace('\'', "&#39;");
    return filled(pattern, values);
}

ActivityItem provider(ActivityItem placeholder, VZTActivityItemProvider::ItemCreationBlock block)
{
    return make<VZTActivityItemProvider>(std::move(placeholder), std::move(block));
}

ActivityItem mailProvider(const QString& subject, const QString& body)
{
    // The block runs after this function has returned, so it captures copies. Only our own mail
    // activity gets a share, a new one each time, so that changing one does not affect the next;
    // other activities get an empty item.
    return provider(make<KPSKShare>(), [=](const QString& activityType) -> ActivityItem {
        if (activityType != KPSKMailActivityType)
            return {};
        const auto share = make<KPSKShare>();
        share->subjectLine = subject;
        share->text = body;
        share->isTextHTML = true;
        return share;
    });
}

ActivityItem signedTextProvider(const QString& text)
{
    return provider(QString(""), [=](const QString& activityType) -> ActivityItem {
        // An empty text gives nothing, as the signature would otherwise be shared alone. Our own
        // mail activity is not listed here, but it passes over whatever is not a `KPSKShare`.
        if (text.isEmpty() || activityType == sys::kActivityTypeMail
            || activityType == sys::kActivityTypeCopyToPasteboard)
            return {};
        // "Storm" is posted to Twitter as "Storm - @VZT News" and goes elsewhere as "Storm - VZT
        // News".
        return QString(text + (activityType == sys::kActivityTypePostToTwitter ? " - @VZT News" : " - VZT News"));
    });
}

ActivityItem urlProvider(const QString& link, const QStringList& exceptFor = {sys::kActivityTypeMail})
{
    // Trimmed before escaping, so that blanks around the link do not become part of the address.
    // The same address serves as placeholder and as item.
    const Url url(percentEscape(link.trimmed()));
    return provider(url, [=](const QString& activityType) {
        return exceptFor.contains(activityType) ? ActivityItem() : ActivityItem(url);
    });
}

// The shown title, which may be cut, is the mail's subject and the social text; the mail's body
// carries the whole title.
sys::ActivityItems articleItems(const QString& shownTitle, const QString& wholeTitle, const QString& link)
{
    return {mailProvider(shownTitle, VZTSocialAgent::emailBodyForShareHeadline(wholeTitle, link)),
        signedTextProvider(shownTitle), urlProvider(link)};
}

} // namespace

sys::ActivityItems VZTSocialAgent::activityItemsForAppShare()
{
    // The mail item is the only one, so other activities receive nothing but an empty item from
    // it.
    return {mailProvider(configured(&VZTConfig::shareEmailSubject), configured(&VZTConfig::shareEmailBody))};
}

sys::ActivityItems VZTSocialAgent::activityItemsWithItemModel(const std::shared_ptr<VZTItemModel>& item)
{
    const QString title = item ? item->title() : QString();
    return articleItems(title, title, humanReadableVideoLinkForItem(item));
}

sys::ActivityItems VZTSocialAgent::activityItemsWithLiveVideoItemModel(const std::shared_ptr<VZTItemModel>& item)
{
    const QString title = item ? item->title() : QString();
    const QString link = humanReadableVideoLinkForItem(item);
    // Filled without HTML escaping, because this goes out as plain text, where "&amp;" would be
    // shown literally.
    const QString text = filled(configured(&VZTConfig::shareLiveVideoSocialPrefix), {{"{{headline}}", title}});
    return {
        mailProvider(configured(&VZTConfig::shareLiveVideoAlertEmailSubject), emailBodyForShareLiveVideo(title, link)),
        signedTextProvider(text), urlProvider(link)};
}

sys::ActivityItems VZTSocialAgent::activityItemsWithSlideshowChannel(const std::shared_ptr<VZTChannel>& channel)
{
    const QString title = channel ? channel->title() : QString();
    // The link is that of the channel's representative model; without a channel or a model it is
    // the site's home page.
    const auto first = channel ? channel->representativeModel() : nullptr;
    return articleItems(title, title, linkOrSiteHome(first ? first->link() : QString()));
}

sys::ActivityItems VZTSocialAgent::activityItemsWithTitleAndLinkDictionary(const QVariantMap& dictionary)
{
    const QString title = dictionary[kVZTSocialAgentShareTitleKey].toString();
    // A missing key reads as an empty string: no title, and the home page as link.
    return articleItems(cutTitle(title), title, linkOrSiteHome(dictionary[kVZTSocialAgentShareLinkKey].toString()));
}

sys::ActivityItems VZTSocialAgent::activityItemsWithBrowserUrl(const QString& url, const QString& browserTitle)
{
    const QString link = linkOrSiteHome(url);
    // Posts to Twitter and Facebook get an empty text and take the address from `urlProvider`
    // alone; other activities get the address as text as well.
    const ActivityItem text = provider(QString(""), [url](const QString& activityType) -> ActivityItem {
        const bool isPost
            = activityType == sys::kActivityTypePostToTwitter || activityType == sys::kActivityTypePostToFacebook;
        return isPost ? QString("") : url;
    });
    return {
        text, mailProvider(cutTitle(browserTitle), emailBodyForShareHeadline(browserTitle, link)), urlProvider(link)};
}

sys::ActivityItems VZTSocialAgent::activityItemsWithMessage(const QString& message)
{
    // The blank belongs to the prefix, so a message without one does not start with a space.
    const QString prefixed = sharePrefix().isEmpty() ? message : sharePrefix() + ' ' + message;
    const ActivityItem text = provider(QString(""), [prefixed](const QString& activityType) {
        return activityType == sys::kActivityTypeMail ? ActivityItem() : ActivityItem(prefixed);
    });
    // Copying is excepted here, so that it yields the message alone, without the home page's
    // address.
    return {mailProvider(alertEmailSubject(), emailBodyForAlertMessage(message)), text,
        urlProvider(linkOrSiteHome({}), {sys::kActivityTypeMail, sys::kActivityTypeCopyToPasteboard})};
}

QString VZTSocialAgent::humanReadableVideoLinkForItem(const std::shared_ptr<VZTItemModel>& item)
{
    if (!item)
        return linkOrSiteHome({});
    // Emptiness is tested before `front()`, which is undefined on an empty list. A video item
    // whose first video has no link goes straight to the home page; the item's own links are not
    // tried.
    if (item->isVideo() && !item->videos().empty())
        return linkOrSiteHome(item->videos().front()->linkAttr());
    return linkOrSiteHome(item->socialLink().isEmpty() ? item->link() : item->socialLink());
}

QString VZTSocialAgent::humanReadableLinkFromAlertCenterItem(const std::shared_ptr<VZTAlertCenterItem>& entry)
{
    // The entry's deep link comes first, then its model's link, then the home page. `request` is
    // tested before use, as an entry may have none.
    if (const auto request = entry ? entry->deepLinkRequest() : nullptr; request && !request->url().isEmpty())
        return request->url();
    return linkOrSiteHome(entry && entry->model() ? entry->model()->link() : QString());
}

QString VZTSocialAgent::sharePrefix()
{
    return configured(&VZTConfig::shareSocialPrefix);
}

QString VZTSocialAgent::alertEmailSubject()
{
    return configured(&VZTConfig::shareAlertEmailSubject);
}

QString VZTSocialAgent::emailBodyForAlertMessage(const QString& message)
{
    return filledHtml(configured(&VZTConfig::shareAlertEmailBody), {{"{{alerttext}}", message}});
}

QString VZTSocialAgent::emailBodyForShareHeadline(const QString& headline, const QString& link)
{
    return filledHtml(configured(&VZTConfig::shareArticleEmailBody), {{"{{headline}}", headline}, {"{{link}}", link}});
}

QString VZTSocialAgent::emailBodyForShareLiveVideo(const QString& headline, const QString& link)
{
    return filledHtml(
        configured(&VZTConfig::shareLiveVideoAlertEmailBody), {{"{{headline}}", headline}, {"{{link}}", link}});
}

} // namespace vzt
