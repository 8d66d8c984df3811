#pragma once

#include "platform/foundation/Clock.h"

#include <QVariantMap>

#include <optional>

/// The audience-measurement service at "audience/url". The publisher's identifier there is "audience/key", and its
/// secret "audience/secret". Main thread only.
namespace vzt::audience {

/// Reports the launch, and from then on each move to the background and back.
void start();
QString customerIdentifier();

enum class MediaType { Content = 112, Advertisement = 211 };

/// Follows one video through its advertisements and the parts of its content.
class StreamingTag {
public:
    StreamingTag();

    /// Each ends the part that is playing.
    void playContentPart(const QVariantMap& metadata, MediaType type);
    void playAdvertisement(const QVariantMap& metadata, MediaType type);
    /// Does nothing when nothing plays.
    void stop();

private:
    void play(const QString& kind, const QVariantMap& metadata, MediaType type);

    QString m_identifier;
    std::optional<Seconds> m_playingSince;
};

} // namespace vzt::audience
