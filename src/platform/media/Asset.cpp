/*
 * Opens the media in a playback of its own to learn the duration or the error. Callers wait in a
 * list until `finishLoading` settles both. That playback then goes to the first taker, and later
 * takers get a new one.
 */
#include "platform/media/Asset.h"

#include "platform/media/engine/Playback.h"

namespace vzt::media {

Asset::Asset(Url url, Seconds startTimeout)
    : m_url(std::move(url))
    , m_startTimeout(startTimeout)
{
}

void Asset::loadDuration(std::function<void()> completion)
{
    if (m_isLoaded)
        return mainQueue().post(guarded(this, std::move(completion)));

    m_completions.push_back(std::move(completion));
    if (m_playback)
        return;
    m_playback = make<Playback>(m_url, m_startTimeout);
    m_playback->setCallbacks({.changed = guarded(this, [this] {
        if (m_isLoaded)
            return;
        if (m_playback->error() || (m_playback->isReady() && !m_playback->awaitsDuration()))
            finishLoading(*m_playback);
    })});
}

void Asset::finishLoading(const Playback& playback)
{
    m_isLoaded = true;
    m_duration = playback.duration();
    m_error = playback.error();
    // The list is emptied first, so a completion may call `loadDuration` again: with `m_isLoaded`
    // set, that call is posted and leaves this loop alone.
    for (const auto& completion : std::exchange(m_completions, {}))
        completion();
}

std::shared_ptr<Playback> Asset::takePlayback()
{
    return m_isLoaded && m_playback ? std::exchange(m_playback, nullptr) : make<Playback>(m_url, m_startTimeout);
}

} // namespace vzt::media
