/*
 * Posts events to an outbox and compares them with what the test server received, in order. An
 * event counts as pending until it has been delivered or refused, so most tests wait for the count
 * to reach zero before they look at the server. Outboxes made with the same name share stored
 * events across their lifetimes, which the later tests use to imitate a new launch and a change of
 * home.
 */
#include "clients/reporting/EventOutbox.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

using newsroom::services::kAudiencePath;

QStringList typesAt(const newsroom::Newsroom& server)
{
    QStringList types;
    for (const QJsonObject& event : newsroom::services::events(server, kAudiencePath))
        types << event["type"].toString();
    return types;
}

/// Hurries the clock until everything has arrived.
bool drain(EventOutbox& outbox)
{
    // Each poll moves the test clock by 50 ms, so the retry delay passes without a wait of that
    // length.
    return test::waitUntil([&] {
        clock::advance(50ms);
        return outbox.pendingCount() == 0;
    });
}

TEST(EventOutbox, SendsOneSignedBatchWithoutTheSecret)
{
    test::TestNewsroom server;
    const auto outbox = make<EventOutbox>("audience");
    outbox->post("one");
    outbox->post("two");
    ASSERT_TRUE(test::waitUntil([&] { return outbox->pendingCount() == 0; }));

    EXPECT_EQ(typesAt(server), QStringList({"one", "two"}));
    ASSERT_EQ(server.requests(kAudiencePath).size(), 1);
    const auto request = server.requests(kAudiencePath).first();
    EXPECT_EQ(request.header("X-Signature").size(), 64);
    // Header values and body are joined into one text, so a secret in either of them fails the
    // test.
    EXPECT_FALSE((request.headers.values().join(' ') + request.body).contains(configuration::value("audience/secret")));
}

TEST(EventOutbox, RepeatsAfterAServerFaultButNotAfterARefusal)
{
    test::TestNewsroom server;
    const auto outbox = make<EventOutbox>("audience");
    // A 400 ends the event's life: the count falls to zero although the server turned it down, and
    // "refused" appears only once in the final list.
    server.setFault(kAudiencePath, {.status = 400, .times = 1});
    outbox->post("refused");
    ASSERT_TRUE(test::waitUntil([&] { return outbox->pendingCount() == 0; }));

    server.setFault(kAudiencePath, {.status = 503, .times = 1});
    outbox->post("repeated");
    // The second request is the first attempt at "repeated", the one that gets the 503. Waiting
    // for it makes sure that "later" is posted after the failure and has to queue behind the
    // repetition.
    ASSERT_TRUE(server.waitForRequests(kAudiencePath, 2));
    const Seconds failed = clock::uptime();
    outbox->post("later");

    ASSERT_TRUE(drain(*outbox));
    EXPECT_GT(clock::uptime() - failed, EventOutbox::kRetryDelay - 1s);
    EXPECT_EQ(typesAt(server), QStringList({"refused", "repeated", "repeated", "later"}));
}

TEST(EventOutbox, KeepsTheNewestForTheNextLaunchAndNothingWhileOff)
{
    auto outbox = make<EventOutbox>("audience");
    outbox->post("off");
    EXPECT_EQ(outbox->pendingCount(), 0);

    test::TestNewsroom server;
    // The loop includes the capacity itself and so posts one event too many. Number 0 is pushed
    // out, and the first event to arrive later is "1".
    for (int number = 0; number <= EventOutbox::kCapacity; ++number)
        outbox->post(QString::number(number));
    // The outbox is destroyed without waiting for its events to be sent, so its successor of the
    // same name must find them in storage.
    outbox.reset();
    test::settle();

    outbox = make<EventOutbox>("audience");
    ASSERT_TRUE(test::waitUntil([&] { return outbox->pendingCount() == 0; }));
    EXPECT_EQ(typesAt(server).size(), EventOutbox::kCapacity);
    EXPECT_EQ(typesAt(server).value(0), "1");
    // Delivered events must leave the storage too, or this third outbox would start with them
    // pending.
    test::settle();
    EXPECT_EQ(make<EventOutbox>("audience")->pendingCount(), 0);
}

// A process that moves to another home, as one journey after another does, leaves the events of the old one in its
// own file.
TEST(EventOutbox, KeepsToTheHomeThatItWasMadeIn)
{
    test::TestNewsroom server;
    server.setFault(kAudiencePath, {.status = 503});
    const QString first = test::home();
    const auto outbox = make<EventOutbox>("audience");
    // The home changes after the outbox is made but before it gets its event, so a path worked out
    // only at the time of writing would lead to the wrong file.
    test::setHome(first + "/another home");
    outbox->post("of the first home");
    const auto stored
        = [](const QString& home) { return files::read(home + "/Library/Outbox/audience.json").value_or(""); };
    EXPECT_TRUE(test::waitUntil([&] { return stored(first).contains("of the first home"); }));
    EXPECT_EQ(make<EventOutbox>("audience")->pendingCount(), 0);
    EXPECT_EQ(stored(first + "/another home"), "");
    test::setHome(first);
}

} // namespace
} // namespace vzt
