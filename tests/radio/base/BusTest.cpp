/*
 * Checks whom the notification bus, the action center and a weak delegate collection call, in what
 * order, and when they let go of objects. Callbacks append letters to a string, so one comparison
 * shows who was called and how often. Work queued for the main thread runs in test::settle(), so
 * some checks are made both before and after it.
 */
#include "radio/base/bus/Notifications.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/base/bus/RQKWeakDelegateCollection.h"
#include "tests/support/Testing.h"

#include <thread>

namespace vzt::radio {
namespace {

using namespace Notifications;

// Its perform() reports nothing, so the action stays unfinished until a test reports updates or
// completion itself.
struct WaitingAction : RQAction {
    void perform() override { }
};

TEST(RadioBus, RegistrationsSelectByNameItemAndSender)
{
    auto target = make<Object>();
    const auto sender = make<Object>();
    QString heard;
    const auto note = [&](char mark) { return [&heard, mark](const Notification&) { heard += mark; }; };
    registerForNotification(kNotifyAlbumInfoReady, target.get(), note('p'));
    registerForNotification(kNotifyAlbumInfoReady, target.get(), note('s'), sender.get());
    registerForNotification(kNotifyAlbumInfoReady, "42", target.get(), note('i'));
    const auto postAll = [&] {
        postNotification(kNotifyAlbumInfoReady, nullptr, {{"count", 1}});
        postNotification(kNotifyAlbumInfoReady, sender);
        notifications().post("Drovpod kNotifyAlbumInfoReady:42");
        return std::exchange(heard, {});
    };

    // The post without a sender reaches 'p'. The one with the sender reaches 'p' and 's', since a
    // registration without a sender accepts any. The one whose name ends in the item reaches 'i'
    // alone.
    EXPECT_EQ(postAll(), "ppsi");
    // Naming the sender removes just the 's' registration. The call without one below removes 'p',
    // and the item registration outlasts both.
    unregisterForNotification(kNotifyAlbumInfoReady, target.get(), sender.get());
    EXPECT_EQ(postAll(), "ppi");
    unregisterForNotification(kNotifyAlbumInfoReady, target.get());
    EXPECT_EQ(postAll(), "i");

    postNotificationOnMain(kNotifyAlbumInfoReady, "42", sender);
    EXPECT_EQ(heard, "");
    test::settle();
    EXPECT_EQ(std::exchange(heard, {}), "i");

    // The item registration was never removed by hand; it ends with its target.
    target.reset();
    EXPECT_EQ(postAll(), "");
}

TEST(RadioBus, ForgetsTheRegistrationsOfTargetsThatAreGone)
{
    const auto witness = std::make_shared<int>();
    // Each target dies at the end of its own statement. The bound of 100 instead of 1 lets the bus
    // clear dead entries in batches.
    for (int round = 0; round < 1000; ++round)
        registerForNotification(kNotifyHistoryChanged, make<Object>().get(), [witness](const Notification&) {});
    EXPECT_LT(witness.use_count(), 100);
}

TEST(RadioActions, ATargetHearsLaterOnTheMainThreadAndABlockAtOnce)
{
    RQActionCenter& center = RQActionCenter::defaultCenter();
    QString heard;
    center.performAction(make<RQAction>(), [&](const auto&) { heard += 'b'; });
    EXPECT_EQ(heard, "b");

    auto target = make<Object>();
    const std::weak_ptr<Object> watched = target;
    const auto action = make<WaitingAction>();
    center.performAction(
        action, std::move(target),
        [&](const auto& done) {
            // The center now holds the target, and must still do so while this block runs;
            // otherwise '?' is recorded.
            heard += done->status() == RQAction::Status::Failed && !watched.expired() ? 'f' : '?';
        },
        [&](const auto&) { heard += 'u'; });
    std::thread([&] {
        action->update();
        action->update();
        action->completionFailed();
        action->completionFailed();
    }).join();
    // Reports made on another thread wait for the main thread. Then two updates give "uu", and the
    // second completion is ignored, leaving one 'f'.
    EXPECT_EQ(heard, "b");
    test::settle();
    EXPECT_EQ(heard, "buuf");
    EXPECT_TRUE(watched.expired());
}

TEST(RadioActions, ADetachedTargetHearsNothingAndMayDetachAgainAsItGoes)
{
    struct Target : Object {
        // Runs when the last reference goes, possibly inside removeActionTarget() itself, so a
        // second removal of the same address must do no harm.
        ~Target() override { RQActionCenter::defaultCenter().removeActionTarget(this); }
    };
    RQActionCenter& center = RQActionCenter::defaultCenter();
    const auto action = make<WaitingAction>();
    auto target = make<Target>();
    const Object* address = target.get();
    center.performAction(action, std::move(target), [](const auto&) { FAIL(); });

    center.removeActionTarget(address);
    // Detaching the target silences it but does not end the action.
    EXPECT_EQ(center.unfinishedCount(), 1);
    action->completionSucceeded();
    test::settle();
    EXPECT_EQ(center.unfinishedCount(), 0);
}

TEST(RadioDelegates, KeepOrderAndDuplicatesButNotTheDead)
{
    RQKWeakDelegateCollection<int> collection;
    auto first = std::make_shared<int>(1);
    const auto second = std::make_shared<int>(2);
    for (const auto& delegate : {first, second, second, std::shared_ptr<int>()})
        collection.addDelegate(delegate);
    first.reset();
    // The dead first delegate still occupies place 0 here, while delegates() counts just the two
    // live entries and no null.
    EXPECT_EQ(collection.indexForDelegate(second.get()), 1);
    EXPECT_EQ(collection.delegates().size(), 2);

    // Removal during enumeration must work, and takes out one of the two duplicates.
    collection.enumerateObjectsUsingBlock([&](const auto& delegate, size_t, bool& stop) {
        collection.removeDelegate(delegate.get());
        stop = true;
    });
    EXPECT_EQ(collection.indexForDelegate(second.get()), 0);
    EXPECT_EQ(collection.delegates().size(), 1);
}

} // namespace
} // namespace vzt::radio
