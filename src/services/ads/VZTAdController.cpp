/*
 * Turns a request and the configuration into an ad context, submits it and follows it through
 * notifications. When the answer is complete, a banner is put into the base view at once, while
 * pre-rolls are preloaded and queued until playVideoAd is called. Each pre-roll that ends starts
 * the next through the same method, until the queue is empty and the delegate hears that all have
 * played. m_currentSlot and m_videoAdStatus carry this sequence, and several methods set them
 * before calling the slot because its end notification reads them.
 */
#include "services/ads/VZTAdController.h"

#include "clients/ads/server/AdContext.h"
#include "clients/ads/server/AdManager.h"
#include "content/config/VZTAdConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/core/StatusBar.h"
#include "platform/ui/core/View.h"
#include "services/analytics/VZTStreamingTagManager.h"

#include <map>

namespace vzt {

namespace {

// Returned by reference so that the setter can replace it. There is one handler for all
// controllers.
std::function<void(bool)>& statusBarHandler()
{
    static std::function<void(bool)> handler = [](bool hidden) { ui::statusBar::setHidden(hidden); };
    return handler;
}

QSize wholeSize(const QString& width, const QString& height)
{
    // Negative numbers become 0, so that no slot is described with a negative size.
    return {std::max(intValue(width), 0), std::max(intValue(height), 0)};
}

/// Reads "300,250|320,50".
QList<QSize> dimensionsFrom(const QString& text)
{
    QList<QSize> sizes;
    // Splitting a null string would give one empty piece, and so a size that nobody configured.
    // The test keeps the list empty instead.
    for (const QString& piece : text.isNull() ? QStringList() : text.split('|'))
        sizes.append(wholeSize(piece.section(',', 0, 0), piece.section(',', 1, 1)));
    return sizes;
}

// Centres the banner at the top when it fits: 320 by 50 in a view 768 wide gets x = (768 - 320) /
// 2 = 224 and y = 0. In a narrower view it takes the whole bounds.
QRectF bannerFrame(const QSizeF& banner, const QRectF& baseBounds)
{
    const QRectF room = baseBounds.isEmpty() ? QRectF(0, 0, 1, 1) : baseBounds;
    // A view not yet laid out has empty bounds and yields a 1 by 1 frame. The first test returns
    // that frame as it is, even for a banner of width 0, which would otherwise count as fitting.
    if (room.width() > 1 && room.width() >= banner.width())
        return {QPointF((room.width() - banner.width()) / 2, 0), banner};
    return room;
}

Error noSlotsError()
{
    const QString description = "[context siteSectionNonTemporalSlots] is empty";
    return {.domain = "VZTNews", .localizedDescription = description, .userInfo = {{"description", description}}};
}

} // namespace

VZTAdController::VZTAdController(std::shared_ptr<VZTAdConfig> adConfig)
    : m_adConfig(std::move(adConfig))
{
}

VZTAdController::~VZTAdController()
{
    if (m_context)
        adManager()->setCurrentViewController({});
    // Nobody else would bring the status bar back.
    if (m_adBrowserOpen)
        setAdBrowserOpen(false);
}

void VZTAdController::setStatusBarHandler(std::function<void(bool hidden)> handler)
{
    statusBarHandler() = std::move(handler);
}

std::shared_ptr<ads::AdManager> VZTAdController::adManager() const
{
    // A controller without a configuration must not leave the whole process without a server.
    if (!m_adConfig)
        return make<ads::AdManager>();

    // One to each server and network that a configuration names: one loaded later that names others reaches those.
    static auto& managers = *new std::map<std::pair<QString, int>, std::shared_ptr<ads::AdManager>>;
    const std::pair key(m_adConfig->domainName(), intValue(m_adConfig->networkID()));
    // The reference points into the map, so filling a null entry below also stores the manager for
    // later controllers with the same key.
    std::shared_ptr<ads::AdManager>& manager = managers[key];
    if (!manager) {
        manager = make<ads::AdManager>();
        manager->setNetworkId(key.second);
        manager->setServerUrl(Url(key.first));
    }
    return manager;
}

// Needs a configuration, and m_baseView already set for this load. loadAdWithAdRequest sees to
// both.
std::shared_ptr<ads::AdContext> VZTAdController::contextWithAdRequest(const VZTAdRequest& request) const
{
    const auto context = adManager()->newContext();
    context->setVideoDisplayBase(m_baseView);
    for (const auto& [key, value] : request.keyValues.asKeyValueRange())
        context->addKeyValue(key, value.toString());
    context->setSiteSection({.id = request.sectionName,
        .networkId = intValue(m_adConfig->networkID()),
        .fallbackId = intValue(m_adConfig->displayFallbackID())});
    context->setPlayerProfile(m_adConfig->playerProfile());
    return context;
}

std::shared_ptr<ads::AdContext> VZTAdController::bannerAdContext() const
{
    const auto context = contextWithAdRequest(*m_adRequest);
    // The one slot asked for here is what placeBanner later looks for among the site section's
    // slots.
    context->addSiteSectionNonTemporalSlot({.customId = m_adConfig->bannerSlotID(),
        .adUnit = m_adConfig->bannerSlotAdUnits(),
        .size = wholeSize(m_adConfig->bannerWidth(), m_adConfig->bannerHeight()),
        .compatibleDimensions = dimensionsFrom(m_adConfig->bannerCompatibleDimensions())});
    context->setVideoAsset({.id = m_adRequest->assetId,
        .networkId = intValue(m_adConfig->networkID()),
        .fallbackId = intValue(m_adConfig->displayFallbackID())});
    return context;
}

std::shared_ptr<ads::AdContext> VZTAdController::videoAdContext() const
{
    const auto context = contextWithAdRequest(*m_adRequest);
    context->setVideoAsset(
        {.id = m_adRequest->assetId, .autoPlays = true, .fallbackId = intValue(m_adConfig->videoFallbackID())});
    return context;
}

void VZTAdController::loadAdWithAdRequest(VZTAdRequest request, const std::shared_ptr<ui::View>& baseView)
{
    if (m_status == Status::Loading)
        return;

    // Keeps the controller alive if the delegate lets go of it during the callback below.
    const auto self = shared(this);
    m_adRequest = std::move(request);
    m_baseView = baseView;
    // Dropped before the old slot is stopped, so that its end is not taken for the end of a
    // pre-roll and does not start playback in the middle of a load.
    m_contextEvents.clear();
    // What is left of the previous answer would otherwise be played in place of the new one.
    m_videoPreRollSlots.clear();
    if (const auto slot = std::exchange(m_currentSlot, nullptr))
        slot->stop();

    // The two context builders read the configuration without a test, so a controller that has
    // none submits a bare context instead.
    if (!m_adConfig)
        m_context = adManager()->newContext();
    else
        m_context = m_adRequest->adRequestType == VZTAdRequest::Type::Video ? videoAdContext() : bannerAdContext();
    // The context has to be observed before it is submitted, or an early answer could be missed.
    observeContext();

    if (const auto listener = delegate())
        listener->adControllerWillLoadAd(*this);
    m_status = Status::Loading;
    m_videoAdStatus = VideoAdStatus::None;
    m_context->submitRequestWithTimeout(m_adRequest->timeout);
}

void VZTAdController::reloadAd()
{
    // The request is passed by value, so the load can overwrite m_adRequest without touching its
    // own argument. Before the first load there is nothing to repeat.
    if (m_adRequest)
        loadAdWithAdRequest(*m_adRequest, baseView());
}

void VZTAdController::observeContext()
{
    // Each observation is tied to the present context, so the notifications of another
    // controller's context do not arrive here.
    const auto observe = [this](const QString& name, void (VZTAdController::*handler)()) {
        m_contextEvents.push_back(notifications().observe(
            name, m_context.get(), guarded(this, [this, handler](const Notification&) { (this->*handler)(); })));
    };
    observe(ads::kRequestCompleteNotification, &VZTAdController::didReceiveAdContextRequestCompleteNotification);
    observe(ads::kSlotEndedNotification, &VZTAdController::didReceiveSlotEndedNotification);
    observe(ads::kInAppViewOpenNotification, &VZTAdController::adBrowserDidOpen);
}

void VZTAdController::didReceiveAdContextRequestCompleteNotification()
{
    const bool hasAd = m_adRequest->adRequestType == VZTAdRequest::Type::Video ? preloadPreRolls() : placeBanner();
    // Set before the delegate is told, so that it reads the outcome from status() and may start
    // another load from its callback.
    m_status = hasAd ? Status::Loaded : Status::NoAd;

    const auto listener = delegate();
    if (!listener)
        return;
    if (hasAd)
        return listener->adControllerDidLoadAd(*this);
    // An error is passed only when the answer has no site section slots at all. If there are slots
    // but none could be shown, the delegate gets no error object.
    const bool hasSlots = !m_context->siteSectionNonTemporalSlots().empty();
    listener->adControllerFailedToLoadAdWithError(*this, hasSlots ? std::nullopt : std::optional(noSlotsError()));
}

bool VZTAdController::preloadPreRolls()
{
    // The queue is a copy that shrinks as slots are played, while the context keeps its own list.
    m_videoPreRollSlots.assign(m_context->preRollSlots().begin(), m_context->preRollSlots().end());
    if (m_videoPreRollSlots.empty())
        return false;

    for (const auto& slot : m_videoPreRollSlots)
        slot->preload();
    m_videoAdStatus = VideoAdStatus::Preloaded;
    return true;
}

bool VZTAdController::placeBanner()
{
    const auto& candidates = m_context->siteSectionNonTemporalSlots();
    // A slot without a view was not filled. The first that has one is used.
    const auto filled = std::ranges::find_if(candidates, [](const auto& slot) { return bool(slot->slotBase()); });
    const auto base = baseView();
    if (filled == candidates.end() || !base)
        return false;

    m_currentSlot = *filled;
    const auto banner = m_currentSlot->slotBase();
    banner->setFrame(bannerFrame(banner->size(), base->bounds()));
    m_currentSlot->stop();
    base->removeAllSubviews();
    base->addSubview(banner);
    m_currentSlot->play();
    return true;
}

// An empty queue is not enough, since a slot leaves it when it starts. With the last of two
// pre-rolls playing or paused halfway this is still false, and it turns true once that slot has
// ended.
bool VZTAdController::hasPlayedAllVideoPreRollAds() const
{
    const bool isHalfway = m_videoAdStatus == VideoAdStatus::Paused && m_currentSlot;
    return !hasMoreVideoPreRollAds() && m_videoAdStatus != VideoAdStatus::Playing && !isHalfway;
}

std::shared_ptr<ads::AdSlot> VZTAdController::dequeueNextVideoPreRollAd()
{
    if (m_videoPreRollSlots.empty())
        return nullptr;
    const auto slot = m_videoPreRollSlots.front();
    m_videoPreRollSlots.pop_front();
    return slot;
}

void VZTAdController::playVideoAd()
{
    const auto self = shared(this);
    const auto listener = delegate();
    if (hasPlayedAllVideoPreRollAds()) {
        if (listener)
            listener->adControllerDidPlayVideoPreRollAds(*this);
        return;
    }

    // Decided before a slot is taken from the queue. After a pause between two slots there is no
    // current one, and the next must be played from its start, not resumed.
    const bool resumes = m_currentSlot && m_videoAdStatus == VideoAdStatus::Paused;
    if (!m_currentSlot)
        m_currentSlot = dequeueNextVideoPreRollAd();
    if (listener)
        listener->adControllerWillPlayVideoPreRollAds(*this);
    // The delegate may have begun a new load in the callback above, which drops the current slot.
    if (!m_currentSlot)
        return;

    // Set before the slot starts, so that an end reported straight away moves on to the next one.
    m_videoAdStatus = VideoAdStatus::Playing;
    if (resumes)
        m_currentSlot->resume();
    else
        m_currentSlot->play();
}

void VZTAdController::didReceiveSlotEndedNotification()
{
    m_currentSlot = nullptr;
    // Stopped as the previous value means that stopVideoAd caused this end, and the sequence
    // rests. After any other value the next pre-roll starts, or the delegate hears that all have
    // played.
    if (std::exchange(m_videoAdStatus, VideoAdStatus::Stopped) != VideoAdStatus::Stopped)
        playVideoAd();
}

void VZTAdController::pauseVideoAd()
{
    if (m_context)
        m_context->setVideoState(ads::VideoState::Paused);
    m_videoAdStatus = VideoAdStatus::Paused;
    if (m_currentSlot)
        m_currentSlot->pause();
}

void VZTAdController::stopVideoAd()
{
    VZTStreamingTagManager::trackStopAd();
    if (m_context)
        m_context->setVideoState(ads::VideoState::Stopped);
    // Must come before the slot is stopped, or its end notification would start the next pre-roll.
    // The slots still queued remain, and a later playVideoAd goes on with them.
    m_videoAdStatus = VideoAdStatus::Stopped;
    // The local copy keeps the slot alive when the end notification clears m_currentSlot during
    // the call.
    if (const auto slot = m_currentSlot)
        slot->stop();
}

void VZTAdController::videoContentIsPlaying()
{
    // Only the context is told. The state of the pre-rolls does not change.
    if (m_context)
        m_context->setVideoState(ads::VideoState::Playing);
}

void VZTAdController::adBrowserDidOpen()
{
    // Unlike the other observations, this one outlasts a new load.
    m_adBrowserClosing = notifications().observe(
        ads::kInAppViewCloseNotification, m_context.get(), guarded(this, [this](const Notification&) {
            // Listens for one closing only; the next opening observes again.
            m_adBrowserClosing.cancel();
            setAdBrowserOpen(false);
        }));
    setAdBrowserOpen(true);
}

void VZTAdController::setAdBrowserOpen(bool open)
{
    m_adBrowserOpen = open;
    // An empty handler may have been set, and then the status bar is left alone.
    if (const auto& handler = statusBarHandler())
        handler(open);
}

} // namespace vzt
