#include "platform/system/launch/InstanceSocket.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Timer.h"

#include <QFile>
#include <QLocalSocket>
#include <QPointer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vzt::sys {
namespace {

/// A delivery's payload of the largest size, with room for the escapes that writing it as JSON may add.
constexpr qint64 kLongestMessage = 2 * Delivery::kLargestSize;
constexpr int kAnswerMilliseconds = 90'000;
/// A sender writes its whole message at once, so one that has not finished by then never will.
constexpr Seconds kMessageLimit = 10s;
constexpr char kAccepted = '+';
constexpr char kRefused = '-';

void answer(QLocalSocket* client, char verdict, const QString& text)
{
    if (!client)
        return;
    client->write(verdict + text.toUtf8());
    client->flush();
    client->disconnectFromServer();
}

/// What a client has sent so far. Each arrival is searched for the end of the line alone, so a message that comes in
/// many small pieces costs no more than one that comes whole.
class PendingMessage {
public:
    /// Answers whether the whole message has arrived.
    bool read(QLocalSocket* client, const std::function<void(const Delivery&, DeliveryReply)>& receive)
    {
        const QByteArray arrived = client->read(kLongestMessage - m_received.size());
        const qsizetype end = arrived.indexOf('\n');
        m_received.append(end < 0 ? arrived : arrived.first(end));
        if (end < 0 && m_received.size() < kLongestMessage)
            return false;
        QObject::disconnect(client, &QLocalSocket::readyRead, nullptr, nullptr);
        if (end < 0) {
            answer(client, kRefused, Delivery::tooLarge("the message", kLongestMessage));
            return true;
        }

        const Delivery::Parsed parsed = Delivery::fromMessage(std::exchange(m_received, {}));
        if (const auto* delivery = std::get_if<Delivery>(&parsed))
            receive(*delivery, [client = QPointer(client)](const QString& reply) { answer(client, kAccepted, reply); });
        else
            answer(client, kRefused, std::get<QString>(parsed));
        return true;
    }

private:
    QByteArray m_received;
};

} // namespace

InstanceSocket::InstanceSocket()
{
    const QByteArray folder = QFile::encodeName(files::libraryDirectory() + "/Instance");
    mkdir(folder.constData(), S_IRWXU);
    m_folder = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fchmod(m_folder, S_IRWXU);
}

InstanceSocket::~InstanceSocket()
{
    m_server.reset();
    if (m_folder >= 0)
        close(m_folder);
}

// A socket's path may be only about a hundred bytes long, and a home's can be longer.
QString InstanceSocket::socketPath() const
{
    return QString("/proc/self/fd/%1/socket").arg(m_folder);
}

bool InstanceSocket::claim()
{
    return flock(m_folder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void InstanceSocket::serve(std::function<void(const Delivery&, DeliveryReply)> receive)
{
    m_server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(socketPath());
    m_server->listen(socketPath());
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [server = m_server.get(), receive] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            // Otherwise a message that never ends would hold its connection for ever.
            auto deadline = std::make_shared<Timer>();
            deadline->start(kMessageLimit,
                [client = QPointer(client)] { answer(client, kRefused, "the message did not end in time"); });
            // Reading stops at the limit, so a message that never ends holds no more than that.
            client->setReadBufferSize(kLongestMessage);
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            auto message = std::make_shared<PendingMessage>();
            QObject::connect(client, &QLocalSocket::readyRead, [client, receive, deadline, message] {
                if (message->read(client, receive))
                    deadline->stop();
            });
        }
    });
}

std::optional<InstanceSocket::Answer> InstanceSocket::send(const QByteArray& message) const
{
    if (message.size() > kLongestMessage)
        return Answer{false, Delivery::tooLarge("the delivery", kLongestMessage)};
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected())
        return std::nullopt;

    socket.write(message);
    socket.waitForDisconnected(kAnswerMilliseconds);
    const QByteArray reply = socket.readAll();
    if (reply.isEmpty())
        return Answer{false, "the running instance did not answer"};
    return Answer{reply.front() == kAccepted, QString::fromUtf8(reply.mid(1))};
}

} // namespace vzt::sys
