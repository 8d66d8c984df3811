#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"
#include "platform/media/Types.h"

#include <vector>

namespace vzt::media {

class Playback;

/// Media at an address. The first item made from it takes over what `loadDuration` has fetched.
class Asset : public Object {
public:
    /// Its playings fail when nothing at all has arrived within `startTimeout`; once anything has, only silence for
    /// `kStallTimeout` ends them.
    explicit Asset(Url url, Seconds startTimeout = kStallTimeout);

    const Url& url() const { return m_url; }
    /// Calls `completion` later, once the media has been opened or has failed; not if the asset is gone by then.
    void loadDuration(std::function<void()> completion);
    /// Nothing before it has loaded, after a failure, and for a live stream.
    std::optional<Seconds> duration() const { return m_duration; }
    const std::optional<Error>& error() const { return m_error; }

private:
    friend class Player;

    std::shared_ptr<Playback> takePlayback();
    void finishLoading(const Playback& playback);

    Url m_url;
    Seconds m_startTimeout;
    std::shared_ptr<Playback> m_playback;
    std::optional<Seconds> m_duration;
    std::optional<Error> m_error;
    bool m_isLoaded = false;
    std::vector<std::function<void()>> m_completions;
};

} // namespace vzt::media
