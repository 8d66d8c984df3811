/*
 * Stores feed links bare and appends the query suffix whenever a public getter is called. The
 * class tables give access by property name, and `archiveKeys` lists what goes into an archive.
 */
#include "content/config/VZTPageItem.h"

#include "mapping/KPModelClass.h"

namespace vzt {
namespace {

constexpr QLatin1String kPageSuffix("&text=full&view=json");
constexpr QLatin1String kVideoSuffix("&text=full");

// The suffix begins with "&", so the link needs a query already: "feed?id=5" becomes
// "feed?id=5&text=full&view=json". An empty link stays empty, which lets callers still see that
// there is no feed.
QString suffixed(const QString& link, QLatin1String suffix)
{
    return link.isEmpty() ? link : link + suffix;
}

} // namespace

// Links are read by name without their suffix, so that an archive does not add it a second time.
KP_MODEL_CLASS(VZTPageItem, KPModel, KP_FIELD(sectionId, setSectionId), KP_FIELD(pageType, setPageType),
    KP_FIELD(show, setShow), KP_FIELD(ref, setRef), KP_FIELD(title, setTitle), KP_FIELD(fontSizeRaw, setFontSizeRaw),
    KP_NAMED_FIELD(url, nakedUrl, setUrl), KP_FIELD(templateType, setTemplateType), KP_FIELD(external, setExternal),
    KP_FIELD(thumbnailUrl, setThumbnailUrl), KP_FIELD(thumbnailUrl2x, setThumbnailUrl2x), KP_FIELD(index, setIndex),
    KP_NAMED_FIELD(saturdayMorningUrl, nakedSaturdayMorningUrl, setSaturdayMorningUrl),
    KP_NAMED_FIELD(sundayMorningUrl, nakedSundayMorningUrl, setSundayMorningUrl),
    KP_FIELD(saturdayMorningUrlAdSectionId, setSaturdayMorningUrlAdSectionId),
    KP_FIELD(sundayMorningUrlAdSectionId, setSundayMorningUrlAdSectionId),
    KP_FIELD(sharethroughKey, setSharethroughKey))

std::vector<VZTArchivedModel::ArchiveKey> VZTPageItem::archiveKeys() const
{
    // A single name serves as archive key and property name alike; in a pair the archive key comes
    // first. Renaming a key makes values archived under the old one unreachable.
    return {{"sectionId"}, {"pageType"}, {"show"}, {"ref"}, {"title"}, {"fontSizeRaw"}, {"url"}, {"templateType"},
        {"external"}, {"thumbnailUrl"}, {"thumbnailUrl2x"}, {"index"}, {"saturdayMorningUrl"}, {"sundayMorningUrl"},
        {"ad-csid-saturdayMorningEdition", "saturdayMorningUrlAdSectionId"},
        {"ad-csid-sundayMorningEdition", "sundayMorningUrlAdSectionId"}, {"sharethroughKey"}};
}

// Expects a bare link. The result of another page's `url()` would end up with the suffix twice.
std::shared_ptr<VZTPageItem> VZTPageItem::pageItemWithUrl(const QString& url)
{
    auto page = make<VZTPageItem>();
    page->setUrl(url);
    return page;
}

QString VZTPageItem::url() const
{
    return suffixed(m_url, kPageSuffix);
}

QString VZTPageItem::saturdayMorningUrl() const
{
    return suffixed(m_saturdayMorningUrl, kPageSuffix);
}

QString VZTPageItem::sundayMorningUrl() const
{
    return suffixed(m_sundayMorningUrl, kPageSuffix);
}

KP_MODEL_CLASS(VZTVideoPageItem, VZTPageItem, KP_FIELD(featureURL, setFeatureURL),
    KP_FIELD(sectionsURL, setSectionsURL), KP_FIELD(showsURL, setShowsURL))

std::vector<VZTArchivedModel::ArchiveKey> VZTVideoPageItem::archiveKeys() const
{
    // The inherited keys must be included, or a video page would lose its title, links and ad
    // values in the archive.
    auto keys = VZTPageItem::archiveKeys();
    keys.insert(keys.end(), {{"featureURL"}, {"sectionsURL"}, {"showsURL"}});
    return keys;
}

// By name the rate is read through `refreshRate()`, so an unset one reads as 600.
KP_MODEL_CLASS(VZTAlertsConfigItem, VZTPageItem, KP_FIELD(refreshRate, setRefreshRate))

KP_MODEL_CLASS(VZTVideoConfig, KPModel, KP_NAMED_FIELD(sectionsURL, nakedSectionsURL, setSectionsURL),
    KP_NAMED_FIELD(showsURL, nakedShowsURL, setShowsURL))

QString VZTVideoConfig::sectionsURL() const
{
    // The video feeds get the shorter suffix, without "&view=json".
    return suffixed(m_sectionsURL, kVideoSuffix);
}

QString VZTVideoConfig::showsURL() const
{
    return suffixed(m_showsURL, kVideoSuffix);
}

} // namespace vzt
