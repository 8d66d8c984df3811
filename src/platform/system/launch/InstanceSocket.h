#pragma once

#include "platform/system/launch/Application.h"

#include <QLocalServer>

namespace vzt::sys {

/// Keeps one instance to a home, and carries deliveries to it. The socket lies in a folder that only its owner can
/// enter, and a lock on that folder, which dies with the process, says whether anybody listens.
class InstanceSocket {
public:
    struct Answer {
        bool isAccepted = false;
        /// The reply, or the complaint.
        QString text;
    };

    InstanceSocket();
    ~InstanceSocket();

    /// False when another instance has this home. True also where no lock can be had, as on a read-only home.
    bool claim();
    /// After a claim, once the application object exists.
    void serve(std::function<void(const Delivery&, DeliveryReply)> receive);
    /// Waits for the other instance's answer. Nothing when it is not listening.
    std::optional<Answer> send(const QByteArray& message) const;

private:
    QString socketPath() const;

    int m_folder = -1;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace vzt::sys
