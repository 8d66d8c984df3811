#pragma once

#include "radio/service/StreamingService.h"
#include "radio/service/User.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/radio/Gate.h"
#include "tools/newsroom/radio/Programme.h"
#include "tools/newsroom/radio/RadioDesk.h"

namespace vzt::test {

/// The radio's service client, pointed at a newsroom. Nobody is signed in until `signIn`.
class RadioFixture : public testing::Test {
protected:
    /// Gets an anonymous account and its token, and then empties the request log.
    void signIn();
    /// Makes `call`, and waits for one more notification of that name. A failure of the test if none comes.
    Notification outcomeOf(const std::function<void()>& call, const QString& name);
    /// The path and query of the latest request for `path`.
    QString lastTarget(const QString& path = QStringLiteral("*")) const { return lastRequest(path).target; }
    newsroom::Request lastRequest(const QString& path = QStringLiteral("*")) const;
    QString account() const { return radio::orEmpty(user.accountID()); }

    TestNewsroom newsroom;
    radio::StreamingService& service = radio::StreamingService::streamingService();
    radio::User& user = radio::User::sharedUser();
};

} // namespace vzt::test
