#pragma once

#include "tools/newsroom/Newsroom.h"

namespace vzt::newsroom {

class Certificate;

/// A reply on its way out.
struct Delivery {
    Reply reply;
    /// Asked before each piece of the body, with the bytes sent so far: how many may follow now. It may block, and
    /// answers 0 to drop the connection. Absent for a body that leaves in one piece.
    std::function<qint64(qint64 sent)> pace;
};

/// One loopback port, with a thread for each connection so that no stalled answer holds up another.
class Listener {
public:
    using Responder = std::function<Delivery(const Request&)>;

    /// Speaks HTTPS when given a certificate. `address` is one of the loopback addresses.
    Listener(int port, const Certificate* certificate, Responder responder, const char* address = "127.0.0.1");
    ~Listener();

    /// Negative when the port could not be had.
    int port() const;
    void setCertificate(const Certificate& certificate);
    /// Connections wait in the port's backlog until this is called.
    void start();
    /// Closes the port and its connections, and waits for their threads.
    void stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace vzt::newsroom
