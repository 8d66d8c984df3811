#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"

namespace vzt::radio {

class AppStateMachine;
class RQStation;

class AppStateMachineDelegate {
public:
    enum class Failure { Settings, SignIn, Network, Content };

    virtual ~AppStateMachineDelegate() = default;
    /// Signed in, with a token, the policy and the listener's content.
    virtual void appStateMachineDidFinishStartup(AppStateMachine&) { }
    virtual void appStateMachineStartupFailed(AppStateMachine&, Failure) { }
};

/// Brings the radio from nothing to ready: the storage's layout, the service's settings, the account and its token, the
/// policy and the listener's content, in that order. Afterwards it refreshes the content in the foreground, answers
/// token failures, resets the account and shuts down. Main thread only.
class AppStateMachine : public Object {
public:
    enum class State { Idle, Converting, LoadingSettings, SigningIn, LoadingPolicy, LoadingContent, Running, Failed };
    /// How long the content may take before the stored copy serves.
    static constexpr Seconds kContentWait = 30s;
    /// How long after start-up, and after each return to the foreground, the waiting beacons are sent.
    static constexpr Seconds kBeaconFlushDelay = 30s;

    void setDelegate(std::weak_ptr<AppStateMachineDelegate> delegate) { m_delegate = std::move(delegate); }
    State state() const { return m_state; }
    bool isStartupComplete() const { return m_state == State::Running; }
    bool isStarting() const { return m_state != State::Idle && m_state != State::Running && m_state != State::Failed; }

    /// Starts, or starts again after a failure. Does nothing while starting or running.
    void startupSequence_start();
    void storageConversionComplete();
    void startupSequence_afterConversion();

    /// The station to start with when none was asked for: the last one played, else the first top station. May be
    /// null.
    std::shared_ptr<RQStation> setLoadObjectFromBestFit() const;

    /// A link handed to the package. Answers whether it is one of the links that open the package, which the service
    /// hears of.
    bool handleURL(const Url& url);

    /// The user-content refresh.
    void fetchAllNewUserContent();
    /// Forgets what the listener had. With the login, the account goes too and a new anonymous one is made.
    void resetAccountDataIncludingLogin(bool includingLogin);
    /// For a process about to end. `stopPlayback` stops the play manager first.
    void shutdown(const std::function<void()>& stopPlayback = {});

protected:
    void setUp() override;

private:
    void moveTo(State state);
    void loadSettings();
    void onSettingsLoaded(bool success);
    void signIn();
    void onTokenSuccess();
    void onTokenFailure(int code);
    void loadPolicy();
    void loadContent();
    void onUserContentSuccess();
    void onUserContentFailed();
    void finishedStartup();
    void fail(AppStateMachineDelegate::Failure failure);
    void scheduleBeaconFlush();

    State m_state = State::Idle;
    std::weak_ptr<AppStateMachineDelegate> m_delegate;
    bool m_hadFirstToken = false;
    Timer m_contentTimer;
    Timer m_beaconFlushTimer;
    std::vector<Subscription> m_observations;
};

} // namespace vzt::radio
