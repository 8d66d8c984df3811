/*
 * Takes the application state machine through whole start-ups: first sign-in, resuming after a
 * relaunch, reset, refused tokens and an unreachable service. The delegate records how a start-up
 * ended, and startsUp waits for either ending. Request counts at the newsroom then show which
 * steps were really taken and which were served from storage. The tests about alerts put up a
 * window and use the driver to read and press what a listener would, so alert suppression has to
 * be switched to suit before the start-up begins.
 */
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/View.h"
#include "radio/base/device/RQSession.h"
#include "radio/base/settings/Prefs.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/session/AppStateMachine.h"
#include "radio/session/CommonAlerts.h"
#include "radio/session/RQAlertView.h"
#include "radio/store/Stores.h"
#include "tests/support/radio/RadioFixture.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"

namespace vzt::radio {
namespace {

constexpr char kCredential[] = "/wsv1/auth/credential";
constexpr char kToken[] = "/wsv1/auth/wstoken2";
constexpr char kPolicy[] = "/wsv1/userpolicy";
constexpr char kContent[] = "/xslte/userContent";
constexpr char kSettings[] = "/wsv1/player/simplesettings";

/// The token call's answer when the service refuses with `code`.
newsroom::Fault refusal(int code)
{
    return {.body = QString("<?xml version='1.0' encoding='UTF-8'?>\n<Response status='fail' code='%1' msg='No'/>")
                        .arg(code)
                        .toUtf8()};
}

// Keeps the failures in a list, which startsUp also uses to stop waiting. A test that starts a
// second time and wants to wait for the new result has to empty it first.
class Delegate : public AppStateMachineDelegate {
public:
    void appStateMachineDidFinishStartup(AppStateMachine&) override { ++finished; }
    void appStateMachineStartupFailed(AppStateMachine&, Failure failure) override { failures.push_back(failure); }

    int finished = 0;
    std::vector<Failure> failures;
};

class StartUpSequence : public test::RadioFixture {
protected:
    void SetUp() override
    {
        installStores();
        machine->setDelegate(delegate);
    }

    // The wait ends on completion or on a recorded failure, and the second check tells them apart.
    // Running out of time gives false as well.
    bool startsUp()
    {
        machine->startupSequence_start();
        return test::waitUntil([&] { return machine->isStartupComplete() || !delegate->failures.empty(); })
            && machine->isStartupComplete();
    }

    // The star makes the path a prefix, so requests with something after it are counted too.
    int count(const char* path) const { return int(newsroom.requests(path + QString("*")).size()); }

    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<AppStateMachine> machine = make<AppStateMachine>();
};

TEST_F(StartUpSequence, SignsInLoadsTheAccountAndResumesItAfterARestart)
{
    // The same body runs a second time after the relaunch, and this branch is that second run. The
    // account it must find was passed on as the stage by the first run.
    if (test::isRelaunched()) {
        ASSERT_TRUE(startsUp());
        EXPECT_EQ(account(), test::relaunchStage());
        // The stored settings, account and token serve; only the policy and the content are asked for again.
        EXPECT_EQ(count(kCredential), 0);
        EXPECT_EQ(count(kToken), 0);
        EXPECT_EQ(count(kSettings), 0);
        EXPECT_EQ(count(kPolicy), 1);
        EXPECT_EQ(count(kContent), 1);
        EXPECT_TRUE(RQSession::sharedSession().wasLoggedInFromPreviousSession);
        // Without the login, the reset still drops the mark that this login came from an earlier
        // session.
        machine->resetAccountDataIncludingLogin(false);
        EXPECT_FALSE(RQSession::sharedSession().wasLoggedInFromPreviousSession);
        return;
    }

    // The first run has nothing stored, so every step is taken once: credential, token, policy and
    // content.
    ASSERT_TRUE(startsUp());
    EXPECT_FALSE(RQSession::sharedSession().wasLoggedInFromPreviousSession);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_TRUE(user.isAnonymousUser());
    EXPECT_EQ(count(kCredential), 1);
    EXPECT_EQ(count(kToken), 1);
    EXPECT_EQ(count(kPolicy), 1);
    EXPECT_EQ(count(kContent), 1);
    // With no station asked for, the one played last is offered.
    ASSERT_TRUE(test::waitUntil([&] { return machine->setLoadObjectFromBestFit() != nullptr; }));
    // Only the station part of the sid is compared.
    EXPECT_EQ(RQStation::stationPartForSid(machine->setLoadObjectFromBestFit()->sid), newsroom::news::kRadioStationId);
    // The settings once at the start, and once more after the first token.
    EXPECT_TRUE(newsroom.waitForRequests(kSettings, 2));

    // A return to the foreground refreshes the policy and the content.
    lifecycle::moveTo(ApplicationState::Background);
    lifecycle::moveTo(ApplicationState::Active);
    EXPECT_TRUE(newsroom.waitForRequests(kPolicy + QString("*"), 2));
    EXPECT_TRUE(newsroom.waitForRequests(kContent + QString("*"), 2));

    // Starting again while running does nothing.
    machine->startupSequence_start();
    // A second sign-in would need time to reach the newsroom, so the count is taken after
    // settling.
    test::settle();
    EXPECT_EQ(count(kCredential), 1);
    ASSERT_TRUE(test::relaunch(account()));
}

TEST_F(StartUpSequence, AResetWithTheLoginMakesANewAccount)
{
    ASSERT_TRUE(startsUp());
    const QString first = account();
    machine->resetAccountDataIncludingLogin(true);
    // The reset starts up again by itself. Completion alone would not do as a condition, since the
    // first start-up was already complete; the account must also have changed.
    ASSERT_TRUE(test::waitUntil([&] { return machine->isStartupComplete() && account() != first; }));
    EXPECT_FALSE(account().isEmpty());
    // One credential call for each of the two accounts.
    EXPECT_EQ(count(kCredential), 2);
}

TEST_F(StartUpSequence, TokenFailuresShowTheirAlertAndTryAgain)
{
    test::TestWindow window;
    drive::Driver driver;
    // The alert has to appear for the driver to find it, so suppression is switched off.
    RQAlertView::setSuppressingAlerts(false);

    struct Case {
        newsroom::Fault fault;
        const char* message;
        bool triesAgain;
    };
    // The first failure is an HTTP status, the other two are codes inside the answer. Only 403 is
    // final and offers OK in place of another try.
    for (const Case& failure : {Case{{.status = 503}, "down for maintenance", true},
             Case{refusal(403), "no longer listen", false}, Case{refusal(412), "date and time", true}}) {
        SCOPED_TRACE(failure.message);
        // The user is cleared so that each round has to sign in again and reaches the token call,
        // even after a round that ended well. The machine is replaced for the same reason: the
        // last one is either complete or stopped.
        user.Clear(User::AccountDetails | User::Identity);
        machine = make<AppStateMachine>();
        machine->setDelegate(delegate);
        newsroom.setFault(kToken, failure.fault);
        // An entry left from the previous round would end the wait in startsUp at once.
        delegate->failures.clear();
        EXPECT_FALSE(startsUp());
        ASSERT_EQ(delegate->failures, std::vector{AppStateMachineDelegate::Failure::SignIn});
        EXPECT_EQ(driver.wait(failure.message), drive::kDone);
        EXPECT_EQ(driver.texts().contains("Try Again"), failure.triesAgain);

        // The fault has to go before the button is pressed, or the new try would meet it again.
        newsroom.clearFaults();
        EXPECT_EQ(driver.tap(failure.triesAgain ? "Try Again" : "OK"), drive::kDone);
        EXPECT_EQ(driver.gone(failure.message), drive::kDone);
        // Trying again goes on with the start-up where it stopped; OK leaves it stopped.
        if (failure.triesAgain) {
            EXPECT_TRUE(test::waitUntil([&] { return machine->isStartupComplete(); }));
        }
        // Gives a machine that should remain stopped after OK the time to show otherwise.
        test::settle();
        EXPECT_EQ(machine->isStartupComplete(), failure.triesAgain);
    }
}

TEST_F(StartUpSequence, SuppressedAlertsAreOnlyLogged)
{
    test::TestWindow window;
    drive::Driver driver;
    RQAlertView::setSuppressingAlerts(true);
    newsroom.setFault(kToken, refusal(412));
    EXPECT_FALSE(startsUp());
    test::settle();
    EXPECT_TRUE(RQAlertView::visibleAlerts().empty());
    EXPECT_FALSE(driver.texts().join(' ').contains("date and time"));

    // Once the listener turns to the radio, the same failure speaks.
    RQAlertView::setSuppressingAlerts(false);
    // The failure from the first start is still in the delegate's list, so this can return before
    // the second attempt has ended. The wait for the alert's text is what sees the new failure.
    EXPECT_FALSE(startsUp());
    EXPECT_EQ(driver.wait("date and time"), drive::kDone);
}

TEST_F(StartUpSequence, AnUnreachableServiceFailsTheStartUpWithoutAlerts)
{
    test::TestWindow window;
    drive::Driver driver;
    RQAlertView::setSuppressingAlerts(false);
    // The settings are asked for before the sign-in, so with no service at all the failure is
    // Settings and not SignIn.
    newsroom.stop();
    EXPECT_FALSE(startsUp());
    EXPECT_EQ(delegate->failures, std::vector{AppStateMachineDelegate::Failure::Settings});
    test::settle();
    // Suppression is off here, so the absence of alerts comes from the kind of failure.
    EXPECT_TRUE(RQAlertView::visibleAlerts().empty());
}

TEST_F(StartUpSequence, DontShowAgainIsKeptWhenTicked)
{
    test::TestWindow window;
    drive::Driver driver;
    RQAlertView::setSuppressingAlerts(false);
    // Each call makes a new alert under the same key, prompt.midnight, which is what ties one
    // answer to the next question.
    const auto ask = [] {
        const auto alert = make<RQAlertViewDontShowAgain>("Radio", "Stations change at midnight",
            std::weak_ptr<RQAlertViewDelegate>(), RQAlertChoices_OK::choices(), "prompt.midnight");
        alert->show();
        return alert;
    };

    // The first alert is closed with the box left empty, so the next one must appear again.
    ask();
    EXPECT_EQ(driver.wait("Stations change at midnight"), drive::kDone);
    EXPECT_EQ(driver.tap("OK"), drive::kDone);
    EXPECT_EQ(driver.gone("Stations change at midnight"), drive::kDone);

    const auto second = ask();
    EXPECT_EQ(driver.wait("Don't show again"), drive::kDone);
    EXPECT_EQ(driver.tap("Don't show again"), drive::kDone);
    EXPECT_TRUE(second->isDontShowAgainChecked());

    // Readers find the box as a check box with its state, which is not among the alert's choices, and the keyboard
    // turns it.
    std::shared_ptr<ui::View> box, alert;
    for (const ui::ReadableElement& element : ui::readableElements()) {
        if (element.name == "Don't show again")
            box = element.view;
        if (ui::desktopRoleName(*element.view) == "alert")
            alert = element.view;
    }
    // Both are used through their pointers below, so the test stops here if either was not found.
    ASSERT_TRUE(box && alert);
    EXPECT_EQ(ui::desktopRoleName(*box), "check box");
    EXPECT_EQ(box->accessibilityChecked(), true);
    EXPECT_FALSE(alert->accessibilityHint().contains("Don't show again")) << alert->accessibilityHint().toStdString();
    // Tab is pressed at most five times, and the loop ends early once the box has the focus. The
    // check after it catches the case where the box was never reached.
    for (int step = 0; step < 5 && ui::keyboard::focusedView() != box; ++step)
        ASSERT_EQ(driver.run("key Tab"), drive::kDone);
    ASSERT_EQ(ui::keyboard::focusedView(), box);
    // Space takes the tick away and Return puts it back, so the box is ticked when OK closes the
    // alert.
    EXPECT_EQ(driver.run("key Space"), drive::kDone);
    EXPECT_FALSE(second->isDontShowAgainChecked());
    EXPECT_EQ(box->accessibilityChecked(), false);
    EXPECT_EQ(driver.run("key Return"), drive::kDone);
    EXPECT_TRUE(second->isDontShowAgainChecked());
    EXPECT_EQ(box->accessibilityChecked(), true);
    EXPECT_EQ(driver.tap("OK"), drive::kDone);
    EXPECT_EQ(driver.gone("Stations change at midnight"), drive::kDone);

    // The tick was kept under the key, so the third alert does not become visible.
    EXPECT_FALSE(ask()->isVisible());
}

} // namespace
} // namespace vzt::radio
