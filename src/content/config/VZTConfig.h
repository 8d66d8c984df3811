#pragma once

#include "content/config/VZTAdConfig.h"
#include "content/config/VZTDaypart.h"
#include "content/config/VZTEvent.h"
#include "content/config/VZTPageItem.h"

#include <QDateTime>

namespace vzt {

using VZTPageList = std::vector<std::shared_ptr<VZTPageItem>>;

/// The remote configuration. It is filled on a worker and then belongs to the main thread, where only the order of its
/// sections changes. Any page or record in it may be null.
class VZTConfig : public VZTArchivedModel {
public:
    KP_MODEL;

    /// The configuration installed in the home in use, which the configuration manager sets. Null until there is one.
    /// Safe on any thread.
    static std::shared_ptr<VZTConfig> current();
    static void setCurrent(std::shared_ptr<VZTConfig> config);
    /// What an archive of a configuration may hold.
    static ArchiveClasses archiveClasses();

    /// In the document's order; menus show `orderedSections`.
    KP_LIST(VZTPageItem, sections, setSections);
    KP_LIST(VZTPageItem, shows, setShows);
    KP_PROPERTY(std::shared_ptr<VZTPageItem>, topStories, setTopStories);
    KP_PROPERTY(std::shared_ptr<VZTPageItem>, bestReads, setBestReads);
    KP_PROPERTY(std::shared_ptr<VZTPageItem>, rewindUnwind, setRewindUnwind);
    KP_PROPERTY(std::shared_ptr<VZTPageItem>, slideshows, setSlideshows);
    KP_PROPERTY(std::shared_ptr<VZTVideoConfig>, video, setVideo);
    KP_PROPERTY(std::shared_ptr<VZTAlertsConfigItem>, alerts, setAlerts);
    KP_PROPERTY(std::shared_ptr<VZTAdConfig>, ad, setAd);
    KP_LIST(VZTDaypart, dayparts, setDayparts);
    KP_LIST(VZTEvent, events, setEvents);
    KP_PROPERTY(std::optional<QVariantMap>, inboxAnalytics, setInboxAnalytics);

    KP_PROPERTY(QString, termsURL, setTermsURL);
    KP_PROPERTY(QString, privacyURL, setPrivacyURL);
    KP_PROPERTY(QString, feedbackURL, setFeedbackURL);
    KP_PROPERTY(QString, rateAppURL, setRateAppURL);
    KP_PROPERTY(QString, baseurl, setBaseurl);
    KP_PROPERTY(QString, searchAPIBaseURL, setSearchAPIBaseURL);
    KP_PROPERTY(QString, storyInlineLinkRule, setStoryInlineLinkRule);
    KP_PROPERTY(QString, itemFullText, setItemFullText);
    KP_PROPERTY(QString, liveBlogURL, setLiveBlogURL);
    /// The URL of the radio configuration.
    KP_PROPERTY(QString, radioStreamConfig, setRadioStreamConfig);

    KP_PROPERTY(QString, shareEmailSubject, setShareEmailSubject);
    KP_PROPERTY(QString, shareEmailBody, setShareEmailBody);
    KP_PROPERTY(QString, shareArticleEmailBody, setShareArticleEmailBody);
    KP_PROPERTY(QString, shareAlertEmailSubject, setShareAlertEmailSubject);
    KP_PROPERTY(QString, shareAlertEmailBody, setShareAlertEmailBody);
    KP_PROPERTY(QString, shareSocialPrefix, setShareSocialPrefix);
    KP_PROPERTY(QString, shareLiveVideoAlertEmailSubject, setShareLiveVideoAlertEmailSubject);
    KP_PROPERTY(QString, shareLiveVideoAlertEmailBody, setShareLiveVideoAlertEmailBody);
    KP_PROPERTY(QString, shareLiveVideoSocialPrefix, setShareLiveVideoSocialPrefix);

    KP_PROPERTY(std::optional<int>, liveBlogIsLivePollingIntervalInSeconds, setLiveBlogIsLivePollingIntervalInSeconds);
    KP_PROPERTY(
        std::optional<int>, checkForLiveBlogPollingIntervalInMinutes, setCheckForLiveBlogPollingIntervalInMinutes);
    KP_PROPERTY(std::optional<int>, liveBlogQuietTimerInMinutes, setLiveBlogQuietTimerInMinutes);
    /// Its digits spell year, month and day.
    KP_PROPERTY(std::optional<qint64>, ratingsRequestDate, setRatingsRequestDate);

    KP_PROPERTY(QString, rawDisplayOutbrain, setRawDisplayOutbrain);
    KP_PROPERTY(std::optional<int>, rawOutbrainPosition, setRawOutbrainPosition);
    KP_PROPERTY(std::optional<int>, rawOutbrainHeadlines, setRawOutbrainHeadlines);
    KP_PROPERTY(QString, outbrainPrivacy, setOutbrainPrivacy);
    KP_PROPERTY(QString, rawSharethrough, setRawSharethrough);
    /// The URL of the media analytics' configuration.
    KP_PROPERTY(QString, akamaiAmpConfig, setAkamaiAmpConfig);
    KP_PROPERTY(QString, akamaiLocationAnalyticsEnable, setAkamaiLocationAnalyticsEnable);

    /// The sections in the reader's order, each with its position as `index`.
    const VZTPageList& orderedSections();
    /// `to` is a position in the list without the moved item. Positions outside the list move nothing.
    void moveSectionItemAtIndex(int from, int to);
    void persistOrder();
    /// Sorts by the saved order. Sections that it lacks go to the front.
    void recoverOrder();
    /// The saved order: each section's position, as text, under its `ref`.
    static QVariantMap sectionsOrdering();
    static void setSectionsOrdering(const QVariantMap& ordering);

    /// The configured numbers, 0 included, or else their defaults.
    int safeLiveBlogIsLivePollingIntervalInSeconds() const;
    int safeCheckForLiveBlogPollingIntervalInMinutes() const;
    int safeLiveBlogQuietTimerInMinutes() const;

    VZTDaypartType currentDaypartEnum() const;
    std::optional<QDateTime> rateAndReviewPopupResetDate() const;

    /// Whether to show recommendations, and native ads.
    bool shouldDisplayOutbrain() const { return m_rawDisplayOutbrain == u"true"; }
    bool shouldDisplaySharethrough() const { return m_rawSharethrough == u"true"; }
    /// 1 or 2.
    int outbrainPosition() const;
    int outbrainHeadlines() const;

protected:
    std::vector<ArchiveKey> archiveKeys() const override;

private:
    void renumberSections();

    std::optional<VZTPageList> m_orderedSections;
};

/// The root of the configuration document.
class VZTStartupResponse : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(std::shared_ptr<VZTConfig>, config, setConfig);
};

} // namespace vzt
