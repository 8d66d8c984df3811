#pragma once

#include "content/model/VZTAnalyticsContext.h"
#include "mapping/KPModel.h"

#include <QDateTime>

namespace vzt {

/// One playable video.
class VZTVideo : public KPModel, public VZTAdStartAnalyticsContext, public VZTVideoAnalyticsContext {
public:
    KP_MODEL;

    VZTVideo() = default;
    /// From an "item" of a station's XML feed.
    explicit VZTVideo(const QVariantMap& dictionary);

    /// The stream or file.
    KP_PROPERTY(QString, url, setUrl);
    KP_PROPERTY(QString, adAssetID, setAdAssetID);
    KP_PROPERTY(std::optional<qint64>, videoID, setVideoID);
    KP_PROPERTY(QString, adKvShow, setAdKvShow);
    KP_PROPERTY(QString, adPageType, setAdPageType);
    /// The video's web page.
    KP_PROPERTY(QString, linkAttr, setLinkAttr);
    KP_PROPERTY(QString, previewUrl, setPreviewUrl);
    KP_PROPERTY(QString, unicornUrl, setUnicornUrl);
    KP_PROPERTY(QString, thumbnail, setThumbnail);
    KP_PROPERTY(std::optional<int>, thumbnailWidth, setThumbnailWidth);
    KP_PROPERTY(std::optional<int>, thumbnailHeight, setThumbnailHeight);
    KP_PROPERTY(std::optional<QVariantMap>, adStartAnalytics, setAdStartAnalytics);
    KP_PROPERTY(std::optional<QVariantMap>, videoStartAnalytics, setVideoStartAnalytics);
    KP_PROPERTY(QString, showName, setShowName);
    KP_PROPERTY(bool, isLocalVideo, setIsLocalVideo);
    KP_PROPERTY(bool, isLiveVideo, setIsLiveVideo);
    KP_PROPERTY(QString, analyticsPageName, setAnalyticsPageName);
    KP_PROPERTY(QString, captionUrl, setCaptionUrl);

    QString titleAttr() const { return m_titleAttr; }
    /// Stores the `cleanedText`.
    void setTitleAttr(const QString& title);

    /// Always has a value: without a stored one, a number made from the URL.
    std::optional<qint64> guid() const;
    void setGuid(std::optional<qint64> guid) { m_guid = guid; }

    /// A video without a date is given the present time on the first read, in a form that only people can read.
    QString pubDate() const;
    void setPubDate(QString text) { m_pubDate = std::move(text); }
    std::optional<QDateTime> publicationDate() const;

private:
    QString m_titleAttr;
    std::optional<qint64> m_guid;
    mutable QString m_pubDate;
};

} // namespace vzt
