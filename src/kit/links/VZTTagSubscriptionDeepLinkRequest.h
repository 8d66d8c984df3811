#pragma once

#include "platform/foundation/Url.h"

#include <QStringList>

namespace vzt {

/// What a "vztnewstags" link asks for: topics to follow and to drop, and the alert that tells the reader so.
struct VZTTagSubscriptionDeepLinkRequest {
    /// Nothing unless the result is valid. The query is decoded before it is split, and a malformed pair ends it.
    static std::optional<VZTTagSubscriptionDeepLinkRequest> requestFromURL(const Url& url);

    bool isValid() const
    {
        return !title.isEmpty() && !message.isEmpty() && tagsToAdd.size() + tagsToDelete.size() > 0;
    }
    bool hasLink() const { return !buttonTitle.isEmpty() && buttonLink.isValid(); }

    QString title;
    QString message;
    QString buttonTitle;
    Url buttonLink;
    QStringList tagsToAdd;
    QStringList tagsToDelete;
};

} // namespace vzt
