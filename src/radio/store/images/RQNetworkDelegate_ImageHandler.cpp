/*
 * Keeps two lists, waiting and running, and moves requests from the first to the second as slots
 * come free. Each accepted request gets this object as completion handler, and its completion
 * removes it and launches the next. Duplicates are recognised by URL across both lists, so a URL
 * can be asked for again once its request has left them.
 */
#include "radio/store/images/RQNetworkDelegate_ImageHandler.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/text/Strings.h"

namespace vzt::radio {
namespace {

constexpr int kMostRunningRequests = 3;

QString forLog(const std::shared_ptr<NetworkDelegate>& request)
{
    return stringByRedactingInfo(request->requestUrl());
}

} // namespace

void RQNetworkDelegate_ImageHandler::setUp()
{
    Notifications::registerForNotification(
        kNotifyBufferUnderrun, this, [this](const Notification&) { cancelAllImageRequests(); });
}

void RQNetworkDelegate_ImageHandler::loadImageRequest(
    std::shared_ptr<NetworkDelegate> request, std::function<void()> dropped)
{
    if (isDuplicate(request->requestUrl())) {
        if (dropped)
            dropped();
        return;
    }
    // Added only after the duplicate check, so a dropped request never has this object as its
    // handler.
    request->addCompletionHandler(shared(this));
    RQ_INFO(RQNetworkDelegate_ImageHandler, "Queued request: %@", forLog(request));
    m_pendingRequests.append({std::move(request), std::move(dropped)});
    tryRequestLaunch();
}

bool RQNetworkDelegate_ImageHandler::isDuplicate(const QString& url) const
{
    const auto hasUrl = [&](const Entry& entry) { return entry.request->requestUrl() == url; };
    if (std::ranges::any_of(m_currentRequests, hasUrl)) {
        RQ_DEBUG(RQNetworkDelegate_ImageHandler, "Ignoring duplicate cur request: %@", stringByRedactingInfo(url));
        return true;
    }
    if (std::ranges::any_of(m_pendingRequests, hasUrl)) {
        RQ_DEBUG(RQNetworkDelegate_ImageHandler, "Ignoring duplicate pending request: %@", stringByRedactingInfo(url));
        return true;
    }
    return false;
}

void RQNetworkDelegate_ImageHandler::tryRequestLaunch()
{
    while (!m_pendingRequests.isEmpty() && m_currentRequests.size() < kMostRunningRequests) {
        // Listed as running before the launch, so that the slot is taken and a completion during
        // `launch` would find its entry. The local copy keeps the request alive even if that entry
        // is removed meanwhile.
        const auto request = m_currentRequests.emplace_back(m_pendingRequests.takeFirst()).request;
        RQ_DEBUG(RQNetworkDelegate_ImageHandler, "Dequeued request: %@", forLog(request));
        request->launch();
    }
}

bool RQNetworkDelegate_ImageHandler::handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request)
{
    RQ_DEBUG(RQNetworkDelegate_ImageHandler, "Completed request: %@", forLog(request));
    // With three running and two waiting, this leaves two running, then launches one, so three run
    // and one waits.
    removeImageRequest(*request);
    return false;
}

void RQNetworkDelegate_ImageHandler::removeImageRequest(const NetworkDelegate& request)
{
    // Compares the object, not the URL. Removal neither cancels the request nor calls `dropped`.
    const auto isIt = [&](const Entry& entry) { return entry.request.get() == &request; };
    m_pendingRequests.removeIf(isIt);
    m_currentRequests.removeIf(isIt);
    tryRequestLaunch();
}

void RQNetworkDelegate_ImageHandler::cancelAllImageRequests()
{
    // The member list is emptied before the walk, so a call back into this object cannot change
    // the list being walked.
    for (const Entry& entry : std::exchange(m_currentRequests, {})) {
        RQ_DEBUG(RQNetworkDelegate_ImageHandler, "Cancel current request: %@", forLog(entry.request));
        entry.request->cancel();
    }
    for (const Entry& entry : std::exchange(m_pendingRequests, {})) {
        RQ_DEBUG(RQNetworkDelegate_ImageHandler, "Cancel pending request: %@", forLog(entry.request));
        // Only waiting requests get this call; running ones were cancelled instead.
        if (entry.dropped)
            entry.dropped();
    }
}

} // namespace vzt::radio
