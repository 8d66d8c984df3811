/*
 * Runs radio calls to the notification that reports their outcome, and looks up what the newsroom
 * was asked.
 */
#include "tests/support/radio/RadioFixture.h"

namespace vzt::test {

void RadioFixture::signIn()
{
    outcomeOf([this] { service.signInAnonymous(); }, radio::kNotifyWSTokenFetchSuccess);
    newsroom.clearRequests();
}

Notification RadioFixture::outcomeOf(const std::function<void()>& call, const QString& name)
{
    // Listens before the call, so a notification posted during it is not missed.
    const NotificationLog log(name);
    call();
    if (log.waitFor())
        return log.last();
    ADD_FAILURE() << "Nobody posted " << name.toStdString();
    return {};
}

newsroom::Request RadioFixture::lastRequest(const QString& path) const
{
    // Without a match the result is an empty request.
    const auto requests = newsroom.requests(path);
    return requests.isEmpty() ? newsroom::Request() : requests.last();
}

} // namespace vzt::test
