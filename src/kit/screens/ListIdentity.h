#pragma once

#include "content/model/VZTItemModel.h"
#include "content/model/VZTVideo.h"

#include <QString>

/// What list screens give their lists to tell one row's content from every other, so that a press or the keyboard's
/// focus stays with a story through a refresh however the rows move, and never passes to another that reads the same.
/// Empty for content that has nothing of its own to go by.
namespace vzt::listIdentity {

inline QString ofItem(const VZTItemModel* item)
{
    if (!item)
        return {};
    if (const auto guid = item->guid())
        return QStringLiteral("item %1").arg(*guid);
    if (!item->link().isEmpty())
        return QStringLiteral("link ") + item->link();
    return item->dataLink().isEmpty() ? QString() : QStringLiteral("feed ") + item->dataLink();
}

inline QString ofVideo(const VZTVideo* video)
{
    if (!video)
        return {};
    if (const auto id = video->videoID())
        return QStringLiteral("video %1").arg(*id);
    return video->url().isEmpty() ? QString() : QStringLiteral("stream ") + video->url();
}

/// A part of a screen that stands once in its list, such as a header or an advertisement's row.
inline QString ofPart(const QString& part, const QString& within = {})
{
    return within.isEmpty() ? part : part + QStringLiteral(" of ") + within;
}

} // namespace vzt::listIdentity
