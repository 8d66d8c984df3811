#pragma once

#include <QString>

/// What the outside services learn of the reader's choices. They live on the main thread, so a call from a worker
/// reaches them at a later turn.
namespace vzt::readerProfile {

void setTag(const QString& tag, bool isPresent);
void setPushSubscribed(bool isSubscribed);
/// Tells analytics, and tags the profile with the slug.
void reportFollowing(const QString& slug, bool isFollowed);

} // namespace vzt::readerProfile
