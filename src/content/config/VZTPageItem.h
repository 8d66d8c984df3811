#pragma once

#include "content/config/VZTArchivedModel.h"

namespace vzt {

/// A page that the configuration offers: a section, a show or a home screen.
class VZTPageItem : public VZTArchivedModel {
public:
    enum class FontSize { Regular = 0, Small = 1 };
    /// The `templateType` of a `VZTVideoPageItem`.
    static constexpr int kVideoTemplateType = 6;

    KP_MODEL;

    static std::shared_ptr<VZTPageItem> pageItemWithUrl(const QString& url);

    KP_PROPERTY(QString, ref, setRef);
    KP_PROPERTY(QString, title, setTitle);
    KP_PROPERTY(QString, fontSizeRaw, setFontSizeRaw);
    KP_PROPERTY(std::optional<int>, templateType, setTemplateType);
    KP_PROPERTY(bool, external, setExternal);
    KP_PROPERTY(QString, thumbnailUrl, setThumbnailUrl);
    KP_PROPERTY(QString, thumbnailUrl2x, setThumbnailUrl2x);
    /// Its place in the reader's order.
    KP_PROPERTY(int, index, setIndex);

    /// The ad section, the ad key-values and the native ad's placement key.
    KP_PROPERTY(QString, sectionId, setSectionId);
    KP_PROPERTY(QString, saturdayMorningUrlAdSectionId, setSaturdayMorningUrlAdSectionId);
    KP_PROPERTY(QString, sundayMorningUrlAdSectionId, setSundayMorningUrlAdSectionId);
    KP_PROPERTY(QString, pageType, setPageType);
    KP_PROPERTY(QString, show, setShow);
    KP_PROPERTY(QString, sharethroughKey, setSharethroughKey);

    /// The feeds, followed by "&text=full&view=json". Empty where the page has none.
    QString url() const;
    QString saturdayMorningUrl() const;
    QString sundayMorningUrl() const;
    QString nakedUrl() const { return m_url; }
    void setUrl(QString link) { m_url = std::move(link); }
    void setSaturdayMorningUrl(QString link) { m_saturdayMorningUrl = std::move(link); }
    void setSundayMorningUrl(QString link) { m_sundayMorningUrl = std::move(link); }

    /// Of its title in the navigation bar.
    FontSize fontSize() const { return m_fontSizeRaw == u"small" ? FontSize::Small : FontSize::Regular; }

protected:
    std::vector<ArchiveKey> archiveKeys() const override;

private:
    QString nakedSaturdayMorningUrl() const { return m_saturdayMorningUrl; }
    QString nakedSundayMorningUrl() const { return m_sundayMorningUrl; }

    QString m_url;
    QString m_saturdayMorningUrl;
    QString m_sundayMorningUrl;
};

/// The page of the video index. Its three feeds are used as they stand.
class VZTVideoPageItem : public VZTPageItem {
public:
    KP_MODEL;

    KP_PROPERTY(QString, featureURL, setFeatureURL);
    KP_PROPERTY(QString, sectionsURL, setSectionsURL);
    KP_PROPERTY(QString, showsURL, setShowsURL);

protected:
    std::vector<ArchiveKey> archiveKeys() const override;
};

/// Where and how often to poll for breaking news. Only the rate is archived.
class VZTAlertsConfigItem : public VZTPageItem {
public:
    static constexpr int kDefaultRefreshRate = 600;

    KP_MODEL;

    /// Seconds between polls. Always has a value.
    std::optional<int> refreshRate() const { return m_refreshRate.value_or(kDefaultRefreshRate); }
    void setRefreshRate(std::optional<int> seconds) { m_refreshRate = seconds; }

protected:
    std::vector<ArchiveKey> archiveKeys() const override { return {{"refreshRate"}}; }

private:
    std::optional<int> m_refreshRate;
};

class VZTVideoConfig : public VZTArchivedModel {
public:
    KP_MODEL;

    /// Followed by "&text=full". Empty where there is none.
    QString sectionsURL() const;
    QString showsURL() const;
    void setSectionsURL(QString link) { m_sectionsURL = std::move(link); }
    void setShowsURL(QString link) { m_showsURL = std::move(link); }

protected:
    std::vector<ArchiveKey> archiveKeys() const override { return {{"sectionsURL"}, {"showsURL"}}; }

private:
    QString nakedSectionsURL() const { return m_sectionsURL; }
    QString nakedShowsURL() const { return m_showsURL; }

    QString m_sectionsURL;
    QString m_showsURL;
};

} // namespace vzt
