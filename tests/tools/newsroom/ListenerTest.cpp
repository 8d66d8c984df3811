/*
 * Checks that an answer without a body leaves no stray bytes before the next answer on the same
 * connection. Both requests go out in one send, and exchange gathers the raw bytes until the
 * second answer's body has come.
 */
#include "tests/support/newsroom/TestNewsroom.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vzt::newsroom {
namespace {

/// What the newsroom writes on one connection for `requests`, sent together, until it has written `last`.
QByteArray exchange(const Url& server, const QByteArray& requests, const QByteArray& last)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(quint16(server.port().value_or(0)))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // The socket does not block, so the first connect may only begin the attempt. Calling it again
    // gives EISCONN once the connection stands.
    EXPECT_TRUE(test::waitUntil([&] {
        return ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EISCONN;
    }));
    EXPECT_EQ(::send(socket, requests.constData(), size_t(requests.size()), MSG_NOSIGNAL), requests.size());
    QByteArray written;
    EXPECT_TRUE(test::waitUntil([&] {
        char bytes[4096];
        // With nothing to read yet, recv gives -1 and the next round tries again.
        if (const ssize_t length = ::recv(socket, bytes, sizeof bytes, 0); length > 0)
            written.append(bytes, qsizetype(length));
        return written.endsWith(last);
    }));
    ::close(socket);
    return written;
}

TEST(Listener, AnAnswerThatEndsAtItsHeadersIsFollowedOnItsConnectionByTheNextAnswerAlone)
{
    test::TestNewsroom room;
    room.serve("/page", {"the page"});
    for (const int status : {204, 304}) {
        SCOPED_TRACE(status);
        room.serve("/empty", Reply::withStatus(status));
        // A scripted body must not reach the wire behind an answer that has no room for one.
        room.setFault("/empty", {.body = "not an answer"});

        const QByteArray written = exchange(room.url("/"),
            "GET /empty HTTP/1.1\r\nHost: newsroom\r\n\r\nGET /page HTTP/1.1\r\nHost: newsroom\r\n\r\n", "the page");
        // The first blank line ends the 204 or 304, so the very next byte must begin the second
        // answer.
        const qsizetype firstEnd = written.indexOf("\r\n\r\n") + 4;
        EXPECT_TRUE(written.startsWith("HTTP/1.1 " + QByteArray::number(status)));
        EXPECT_TRUE(written.mid(firstEnd).startsWith("HTTP/1.1 200")) << written.toStdString();
        room.clearFaults();
    }
}

} // namespace
} // namespace vzt::newsroom
