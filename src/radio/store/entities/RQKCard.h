#pragma once

#include "platform/foundation/Url.h"
#include "radio/catalogue/core/Fields.h"
#include "radio/store/objects/StoredObject.h"

namespace vzt::radio {

/// One card of the discover feed.
class RQKCard : public StoredObject {
public:
    static constexpr QLatin1String kEntityName{"RQKCard"};

    RQKCard()
        : StoredObject(kEntityName)
    {
    }

    static void setupMaps();

    /// True as well for a card without an expiry.
    bool isExpired() const;
    Url bestLinkUrl() const { return Url(seoLink().value_or(targetLink.value())); }
    OptionalText bestImageLink() const;
    Url bestImageUrl() const { return Url(orEmpty(bestImageLink())); }

    bool isTwitterCard() const { return cardType() == u"TWITTER"; }
    /// Keeps the unescaped post in `userInfo3`, and takes picture, description and headline from it.
    void setTweetJson(const OptionalText& escapedJson);
    /// These three give nothing when the post is not JSON.
    std::optional<QVariantMap> twitterJSONWithMediaEntities(bool strip) const;
    std::optional<QVariantMap> twitterJSON() const { return twitterJSONWithMediaEntities(true); }
    OptionalText twitterID() const;
    static QVariantMap stripMediaEntities(QVariantMap tweet);

    void setValue(const QVariant& value, const QString& key) override;

    TextAttribute remoteID{*this, "remoteID"};
    TextAttribute cardType{*this, "cardType"};
    TextAttribute cardClockType{*this, "cardClockType"};
    TextAttribute created{*this, "created"};
    TextAttribute expiry{*this, "expiry"};
    TextAttribute title{*this, "title"};
    TextAttribute headline{*this, "headline"};
    TextAttribute label{*this, "label"};
    TextAttribute cardDescription{*this, "cardDescription"};
    TextAttribute imageLink{*this, "imageLink"};
    TextAttribute hostImageLink{*this, "hostImageLink"};
    TextAttribute seoLink{*this, "seoLink"};
    TextAttribute targetLink{*this, "targetLink"};
    /// The whole card as it was sent.
    TextAttribute json{*this, "json"};
    /// Only gives the mapper its type: see `setTweetJson`.
    TextAttribute tweetJson{*this, "tweetJson"};
    /// Its place in the feed, in nine digits.
    TextAttribute userInfo{*this, "userInfo"};
    /// The two halves of a reason, or the link, text and JSON of a post.
    TextAttribute userInfo1{*this, "userInfo1"};
    TextAttribute userInfo2{*this, "userInfo2"};
    TextAttribute userInfo3{*this, "userInfo3"};
    DateAttribute createDate{*this, "createDate"};
    DateAttribute syncDate{*this, "syncDate"};

    /// Not stored.
    bool isExpanded = false;

protected:
    void awakeFromInsert() override;
};

} // namespace vzt::radio
