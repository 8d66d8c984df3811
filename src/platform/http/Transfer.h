#pragma once

#include "platform/http/Connection.h"

#include <atomic>

// Nothing outside this folder includes this.

namespace vzt::http {

/// One request and its answer, without redirects or cookies. All transfers share one thread and one pool of
/// connections, and report on that thread.
struct Transfer {
    struct Login {
        Challenge::Method method;
        Credential credential;
    };

    static void start(std::shared_ptr<Transfer> transfer);
    /// A report that is already under way may still arrive.
    void cancel();

    Request request;
    std::optional<Login> login;

    std::function<void(Response)> onHead;
    std::function<void(QByteArray)> onData;
    std::function<void(std::optional<ErrorCode>)> onEnd;

    std::atomic<bool> isCancelled = false;
};

} // namespace vzt::http
