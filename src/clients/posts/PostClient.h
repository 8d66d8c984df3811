#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"

#include <QDateTime>

namespace vzt {

/// A post of the social network.
struct Post {
    QString id;
    QString text;
    QString authorName;
    /// Without the "@".
    QString authorHandle;
    Url avatarUrl;
    QDateTime date;
    /// Its web page.
    Url permalink;
};

/// The social network at "posts/url". It needs no start. Completions always come, and never before their call returns.
/// Main thread only.
class PostClient : public Object {
public:
    using LogInCompletion = std::function<void(const std::optional<Error>&)>;

    static PostClient& shared();

    /// Asks the service only while there is no session, and once for all who wait.
    void logInGuest(LogInCompletion completion);
    /// Needs a session. There is no post after a failure.
    void loadPost(const QString& id, std::function<void(const std::optional<Post>&)> completion);

private:
    QString m_guestToken;
    std::vector<LogInCompletion> m_awaitingLogIn;
};

} // namespace vzt
