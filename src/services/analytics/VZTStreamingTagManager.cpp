/*
 * Drives one streaming tag through a small state machine of content, advertisements and stops.
 * Both play methods first make sure that the tag belongs to the given video, then set the state
 * and start the part. The stop methods go through stop(), which acts only if the expected part is
 * playing. The static methods work on the shared instance, so they all see the same state.
 */
#include "services/analytics/VZTStreamingTagManager.h"

namespace vzt {

VZTStreamingTagManager& VZTStreamingTagManager::sharedInstance()
{
    static auto& instance = *new VZTStreamingTagManager;
    return instance;
}

void VZTStreamingTagManager::trackPlayContentWithContentAssetID(
    std::optional<qint64> assetID, const std::shared_ptr<VZTVideo>& currentVideo)
{
    VZTStreamingTagManager& manager = sharedInstance();
    // Must come before the state changes: it may have to stop the former video's tag, which
    // depends on the old state, and it creates the tag used below.
    manager.ensurePresenceOfTagForCurrentVideo(currentVideo);
    manager.m_state = State::ContentPlaying;
    manager.m_streamingTag->playContentPart(buildMetadataUsingAssetID(assetID), audience::MediaType::Content);
}

void VZTStreamingTagManager::trackPlayAdForCurrentVideo(const std::shared_ptr<VZTVideo>& video)
{
    VZTStreamingTagManager& manager = sharedInstance();
    manager.ensurePresenceOfTagForCurrentVideo(video);
    // Content that was playing needs no stop first. After this a late trackStopContent is ignored,
    // because the state no longer matches.
    manager.m_state = State::AdPlaying;
    manager.m_streamingTag->playAdvertisement(buildMetadataUsingAssetID({}), audience::MediaType::Advertisement);
}

void VZTStreamingTagManager::trackStopContent()
{
    sharedInstance().stop(State::ContentPlaying, State::Stopped);
}

void VZTStreamingTagManager::trackStopAd()
{
    sharedInstance().stop(State::AdPlaying, State::AdStopped);
}

void VZTStreamingTagManager::trackStopAll()
{
    // At most one of the two stops takes effect. An advertisement ends as Stopped here, but as
    // AdStopped through trackStopAd; a state that is already AdStopped stays so.
    trackStopContent();
    sharedInstance().stop(State::AdPlaying, State::Stopped);
}

bool VZTStreamingTagManager::isStopped()
{
    const State state = sharedInstance().m_state;
    return state == State::Stopped || state == State::AdStopped;
}

QVariantMap VZTStreamingTagManager::buildMetadataUsingAssetID(std::optional<qint64> assetID)
{
    const QString application = "vztnewsapp";
    const QString none = "*null";
    // A missing asset ID is sent as "0", which is what advertisements send.
    return {{"ns_st_ci", QString::number(assetID.value_or(0))}, {"c3", application}, {"c4", none}, {"c6", none},
        {"ca2", audience::customerIdentifier()}, {"ca3", application}, {"ca4", none}, {"ca6", none}};
}

void VZTStreamingTagManager::ensurePresenceOfTagForCurrentVideo(const std::shared_ptr<VZTVideo>& video)
{
    // The check for a null video matters: an expired weak pointer also locks to null, and the two
    // would compare equal.
    if (m_streamingTag && video && m_currentVideo.lock() == video)
        return;
    // The old tag must be told to stop before emplace() destroys it. On first use the state is
    // Stopped, so the empty tag is not touched.
    trackStopAll();
    m_streamingTag.emplace();
    m_currentVideo = video;
}

void VZTStreamingTagManager::stop(State playing, State stopped)
{
    if (m_state != playing)
        return;
    // A tag exists here, since the playing states are set only after one has been made.
    m_streamingTag->stop();
    m_state = stopped;
}

} // namespace vzt
