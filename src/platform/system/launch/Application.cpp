/*
 * Runs the application's delegate through its launch, its deliveries and its end. `launch` stores
 * the delegate, sets the first life cycle state and passes its cause to `deliver`, the path that
 * later deliveries take as well. `deliver` picks the delegate's method by kind, and the helpers
 * place it between state changes, since the delegate may act differently when inactive, active or
 * in the background. What has to last between calls sits in the one `Running` record.
 */
#include "platform/system/launch/Application.h"

#include "platform/foundation/Headless.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/Framework.h"
#include "platform/system/desktop/PushNotifications.h"
#include "platform/system/launch/Events.h"
#include "platform/ui/core/Desktop.h"

#include <QJsonDocument>
#include <QUuid>

#include <unistd.h>

namespace vzt::sys {
namespace {

using Kind = Delivery::Kind;

const QString kTokenKey = QStringLiteral("pushToken");
// Given anew to each wait in `shutDown`, so it limits one wait and not the whole shutdown.
constexpr Seconds kLongestShutDown = 5s;

// `delegate` is null until `launch`, so code that can run earlier has to check it. An empty
// `exitHandler` means that `exit` really ends the process.
struct Running {
    std::shared_ptr<ApplicationDelegate> delegate;
    std::vector<Subscription> observations;
    std::function<void(int)> exitHandler;
    std::optional<UserActivity> activity;
    bool isRegisteredForPushes = false;
};

Running& running()
{
    static auto& running = *new Running;
    return running;
}

void forwardLifeCycle()
{
    const std::pair<QString, void (ApplicationDelegate::*)()> hooks[] = {
        {kApplicationWillEnterForegroundNotification, &ApplicationDelegate::applicationWillEnterForeground},
        {kApplicationDidBecomeActiveNotification, &ApplicationDelegate::applicationDidBecomeActive},
        {kApplicationWillResignActiveNotification, &ApplicationDelegate::applicationWillResignActive},
        {kApplicationDidEnterBackgroundNotification, &ApplicationDelegate::applicationDidEnterBackground},
        {kApplicationWillTerminateNotification, &ApplicationDelegate::applicationWillTerminate},
    };
    // Cleared first, so that a second `launch` does not keep the earlier subscriptions beside the
    // new ones.
    running().observations.clear();
    for (const auto& [name, hook] : hooks) {
        // The delegate is looked up when the notification comes, not captured, so the hook goes to
        // the one that is current then.
        running().observations.push_back(
            notifications().observe(name, [hook = hook](const Notification&) { (*running().delegate.*hook)(); }));
    }
}

/// The actions of the payload's category; of every category when `payload` is absent.
std::vector<NotificationAction> actionsFor(
    const ApplicationDelegate& delegate, const std::optional<QVariantMap>& payload)
{
    std::vector<NotificationAction> actions;
    for (const NotificationCategory& category : delegate.notificationCategories()) {
        // A payload without a category compares as an empty text, and so matches no category that
        // has an identifier.
        if (!payload || category.identifier == payload->value("aps").toMap().value("category").toString())
            actions.insert(actions.end(), category.actions.begin(), category.actions.end());
    }
    return actions;
}

// Searches all categories, because only the action's identifier is compared. An identifier that is
// a background action in one category therefore counts as one for every push.
bool isBackgroundAction(const ApplicationDelegate& delegate, const Delivery& delivery)
{
    return delivery.kind == Kind::Push
        && std::ranges::any_of(actionsFor(delegate, {}), [&](const NotificationAction& action) {
               return action.identifier == delivery.text
                   && action.activation == NotificationAction::Activation::Background;
           });
}

/// Runs `handOver` on the way to the front, as when the reader comes from another application.
void bringForward(const std::function<void()>& handOver)
{
    // From the background the order is inactive, `handOver`, active. An application that is
    // already active skips the first step, and `handOver` runs while it is active.
    if (lifecycle::state() == ApplicationState::Background)
        lifecycle::moveTo(ApplicationState::Inactive);
    handOver();
    lifecycle::moveTo(ApplicationState::Active);
    if (ui::desktop::isOpen() && !isHeadless())
        ui::desktop::activate();
}

void deliverUrl(ApplicationDelegate& delegate, const Url& url)
{
    // A web address arrives as a browsing activity, anything else through `openURL`. The
    // delegate's answer is not used in either case.
    if (url.isWeb())
        delegate.continueUserActivity({.type = kBrowsingWebActivityType, .webpageUrl = url});
    else
        delegate.openURL(url);
}

UserActivity activityOf(const QVariantMap& fields)
{
    return {.type = fields["type"].toString(),
        .userInfo = fields["userInfo"].toMap(),
        .webpageUrl = Url(fields["webpageURL"].toString())};
}

// An empty text is a push that has just arrived; otherwise the text is the reader's choice.
// Arrivals leave the state alone, background actions leave it as they found it, and all other
// choices bring the application forward.
void deliverPush(ApplicationDelegate& delegate, const Delivery& push)
{
    const auto nothing = [] {};
    // Read before the delegate is called, since its methods could change the state.
    const ApplicationState before = lifecycle::state();

    if (push.text.isEmpty()) {
        delegate.didReceiveRemoteNotification(push.payload, nothing);
        // Only a push that arrives in the background is shown on the desktop. The choice comes
        // back as a new delivery with a text, and so takes one of the branches below. The payload
        // is copied because the click comes long after `push` is gone.
        if (before == ApplicationState::Background)
            showPushNotification(
                push.payload, actionsFor(delegate, push.payload), [payload = push.payload](const QString& action) {
                    deliver({Kind::Push, action, payload});
                });
    } else if (isBackgroundAction(delegate, push)) {
        lifecycle::moveTo(ApplicationState::Background);
        delegate.handleActionWithIdentifier(push.text, push.payload, nothing);
        lifecycle::moveTo(before);
    } else {
        // Done even when the application is active: the inactive state is how the delegate tells a
        // tapped push from one that arrives.
        lifecycle::moveTo(ApplicationState::Inactive);
        bringForward([&] {
            if (push.text == Delivery::kOpenAction)
                delegate.didReceiveRemoteNotification(push.payload, nothing);
            else
                delegate.handleActionWithIdentifier(push.text, push.payload, nothing);
        });
    }
}

QString jsonOf(const std::optional<QVariantMap>& reply)
{
    // A missing answer becomes the JSON text `null`, so the asker can parse the reply either way.
    return reply ? QJsonDocument::fromVariant(*reply).toJson(QJsonDocument::Compact) : "null";
}

} // namespace

bool launchesUnseen(const ApplicationDelegate& delegate, const Delivery& cause)
{
    return cause.kind == Kind::Watch || isBackgroundAction(delegate, cause);
}

void launch(std::shared_ptr<ApplicationDelegate> delegate, const Delivery& cause, DeliveryReply reply)
{
    running().delegate = std::move(delegate);
    forwardLifeCycle();
    // Its first load on a machine scans every plug-in for seconds, which the intro movie would otherwise wait for.
    media::loadFrameworkInBackground();

    const bool isUnseen = launchesUnseen(*running().delegate, cause);
    LaunchOptions options;
    // Only a push that arrives or is opened counts as the launch's push. Another action reaches
    // the delegate through `deliver` alone.
    if (cause.kind == Kind::Push && (cause.text.isEmpty() || cause.text == Delivery::kOpenAction))
        options.remoteNotification = cause.payload;

    // Set before `didFinishLaunching`, which may read it.
    lifecycle::setLaunchState(isUnseen ? ApplicationState::Background : ApplicationState::Inactive);
    running().delegate->didFinishLaunching(options);
    // An event happens to a running application, so this one becomes active first. If the move
    // came after `deliver`, it would undo an event such as "background" at once.
    if (cause.kind == Kind::Event)
        lifecycle::moveTo(ApplicationState::Active);
    deliver(cause, std::move(reply));
    // The others become active only after the delivery, so an opened push still finds the
    // application inactive. An unseen launch stays in the background.
    if (!isUnseen && cause.kind != Kind::Event)
        lifecycle::moveTo(ApplicationState::Active);
}

void deliver(const Delivery& delivery, DeliveryReply reply)
{
    if (!reply)
        reply = [](const QString&) {};

    // This copy keeps the delegate alive until the call returns, even if `running()` is given
    // another one meanwhile.
    const auto delegate = running().delegate;
    // Comes before the check for a delegate, so events work without one.
    if (delivery.kind == Kind::Event)
        raiseEvent(delivery.text);
    if (!delegate)
        return reply({});

    switch (delivery.kind) {
    case Kind::Watch:
        // Returns instead of breaking, as the `reply({})` at the end would answer a second time.
        // The lambda holds its own copy of `reply` because the delegate may answer later.
        return delegate->handleWatchRequest(delivery.payload, [reply](auto answer) { reply(jsonOf(answer)); });
    case Kind::Activate: bringForward([] {}); break;
    case Kind::Url: bringForward([&] { deliverUrl(*delegate, Url(delivery.text)); }); break;
    case Kind::Activity: bringForward([&] { delegate->continueUserActivity(activityOf(delivery.payload)); }); break;
    case Kind::Push: deliverPush(*delegate, delivery); break;
    case Kind::Event: break;
    }
    reply({});
}

void shutDown()
{
    // Both steps run the delegate's hooks, which may queue saves, so they come before the queues
    // are drained.
    lifecycle::moveTo(ApplicationState::Background);
    lifecycle::postWillTerminate();

    // A save can hop from a worker to the main queue and back before it is done.
    constexpr int kHops = 3;
    for (int hop = 0; hop < kHops; ++hop) {
        mainQueue().drain();
        if (!waitForWorkers(kLongestShutDown))
            break;
    }
}

void exit(int status)
{
    // With a handler this function returns to its caller and nothing is shut down; without one it
    // does not return.
    if (running().exitHandler)
        return running().exitHandler(status);

    shutDown();
    // Shared instances and their threads are never torn down, so neither is anything that they still use.
    std::fflush(nullptr);
    // Skips static destructors and exit handlers, and with them the usual flush of the C streams,
    // hence the explicit one above.
    _exit(status);
}

void setExitHandler(std::function<void(int)> handler)
{
    running().exitHandler = std::move(handler);
}

void registerForRemoteNotifications()
{
    running().isRegisteredForPushes = true;
    mainQueue().post([] {
        UserDefaults& device = UserDefaults::group("device");
        // A token is made only when none is stored as a byte array. Two UUIDs of 16 bytes each
        // give its 32 bytes.
        if (device.value(kTokenKey).typeId() != QMetaType::QByteArray)
            device.setValue(kTokenKey, QUuid::createUuid().toRfc4122() + QUuid::createUuid().toRfc4122());
        // This runs later from the main queue, and there may be no delegate.
        if (const auto delegate = running().delegate)
            delegate->didRegisterForRemoteNotifications(device.value(kTokenKey).toByteArray());
    });
}

bool isRegisteredForRemoteNotifications()
{
    return running().isRegisteredForPushes;
}

const std::optional<UserActivity>& currentUserActivity()
{
    return running().activity;
}

void setCurrentUserActivity(std::optional<UserActivity> activity)
{
    running().activity = std::move(activity);
}

} // namespace vzt::sys
