/*
 * Sends real socket requests through a proxy to a test newsroom and checks what arrives, how much
 * of it and how late. Each fetch uses a new connection and times the first byte and the end, which
 * the tests hold against bounds. Within a test the proxy keeps its settings from one fetch to the
 * next, so the order of the steps matters.
 */
#include "tests/support/proxy/DelayingProxy.h"
#include "tests/support/newsroom/TestNewsroom.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace vzt::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Fetched {
    QByteArray body;
    /// From the request to the first byte of the answer, and to its end.
    Seconds firstByte = 0s;
    Seconds whole = 0s;
    bool connected = false;
};

/// A GET over a connection of its own, read to the end that the other side gives it.
Fetched fetch(int port, const QByteArray& path)
{
    Fetched fetched;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(quint16(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    const auto start = Clock::now();
    fetched.connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // The loop below reads until the connection ends, so the request asks the server to close it
    // after the answer.
    const QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ::send(socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    QByteArray answer;
    char bytes[8192];
    // Zero is the other side's orderly close. A reset gives a negative length and leaves by the
    // break, and what came before it is kept.
    while (const ssize_t length = ::recv(socket, bytes, sizeof bytes, 0)) {
        if (length < 0)
            break;
        if (answer.isEmpty())
            fetched.firstByte = Clock::now() - start;
        answer.append(bytes, qsizetype(length));
    }
    fetched.whole = Clock::now() - start;
    ::close(socket);
    // An answer cut off within its headers, or none at all, counts as an empty body.
    const auto bodyStart = answer.indexOf("\r\n\r\n");
    fetched.body = bodyStart < 0 ? QByteArray() : answer.mid(bodyStart + 4);
    return fetched;
}

QByteArray patterned(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Byte 0 is 0 and byte 256 is 1 (1792 + 1, cut to eight bits), so the pattern does not repeat
    // every 256 bytes and a shifted block is noticed.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

class DelayingProxyTest : public ::testing::Test {
protected:
    DelayingProxyTest() { room.serve("/file", {.body = file, .contentType = "application/octet-stream"}); }

    int serverPort() const { return *room.url("/").port(); }

    TestNewsroom room;
    const QByteArray file = patterned(100'000);
    // Declared after the room, whose address it needs when it is built.
    DelayingProxy proxy{room.address()};
};

TEST_F(DelayingProxyTest, PassesEveryByteLateAndAtTheCappedSpeed)
{
    EXPECT_EQ(fetch(proxy.port(), "/file").body, file);

    proxy.setDelay(0.3s);
    const auto late = fetch(proxy.port(), "/file");
    EXPECT_EQ(late.body, file);
    // Both ways: the request reaches the server late, and so does its answer.
    EXPECT_GE(late.firstByte, 0.6s);

    proxy.setDelay(0s);
    proxy.setBytesPerSecond(200'000);
    const auto slow = fetch(proxy.port(), "/file");
    EXPECT_EQ(slow.body, file);
    // 100,000 bytes at 200,000 a second take about 0.5 s.
    EXPECT_GE(slow.whole, 0.45s);
    EXPECT_LT(slow.whole, 1.5s);
    EXPECT_GE(proxy.bytesDelivered(), 3 * file.size());
}

TEST_F(DelayingProxyTest, CutsTheNextConnectionsAfterTheirBytes)
{
    // The strict bound on the body leaves room for the headers, which travel ahead of it. The
    // third fetch shows that the cuts stop after two connections.
    proxy.cutAfter(10'000, 2);
    for (int cut = 0; cut < 2; ++cut)
        EXPECT_LT(fetch(proxy.port(), "/file").body.size(), 10'000);
    EXPECT_EQ(fetch(proxy.port(), "/file").body, file);
}

TEST_F(DelayingProxyTest, AnOutageHoldsTheBytesOrRefusesThemUntilItEnds)
{
    proxy.beginOutage(0.8s);
    EXPECT_TRUE(proxy.isInOutage());
    const auto held = fetch(proxy.port(), "/file");
    EXPECT_EQ(held.body, file);
    // Slightly under 0.8 s, because the outage began before the fetch started its clock.
    EXPECT_GE(held.firstByte, 0.7s);
    EXPECT_FALSE(proxy.isInOutage());

    proxy.beginOutage(10s, DelayingProxy::Outage::Refusing);
    const auto refused = fetch(proxy.port(), "/file");
    EXPECT_TRUE(refused.body.isEmpty());
    EXPECT_LT(refused.whole, 1s);
    proxy.endOutage();
    EXPECT_EQ(fetch(proxy.port(), "/file").body, file);
}

} // namespace
} // namespace vzt::test
