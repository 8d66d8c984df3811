#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Url.h"
#include "platform/ui/images/Image.h"

#include <functional>

namespace vzt::ads {

inline constexpr qint64 kLargestAnswer = 1 << 20;

/// Invalid unless the text is an http or https address: an ad never leads to a local file.
Url webUrl(const QString& text);

/// `base` with more parameters. Those with empty values are left out.
Url withQuery(const Url& base, const QList<std::pair<QString, QString>>& parameters);

/// Reports an event, and does not mind what becomes of it.
void ping(const Url& tracker);
void ping(const QList<Url>& trackers);

/// Loads a picture and decodes it on a worker. Answers on the main thread with the picture and the bytes it came from,
/// or with null and nothing after any failure.
void fetchPicture(const Url& url, std::function<void(const ui::Image&, const QByteArray&)> completion);
/// Decodes again what `fetchPicture` brought: a small picture at once, a larger one on a worker, answering on the main
/// thread.
void decodePicture(QByteArray encoded, std::function<void(const ui::Image&)> completion);

} // namespace vzt::ads
