/*
 * Decides from two stored values, a state and the time it last changed, whether the rating
 * question is due, and handles the answer. Each check moves the state on by at most one step, so
 * the question appears only after repeated calls. The new state is stored before the alert is
 * shown, and the click handler reads it back to tell the first dismissal from the second.
 */
#include "app/shell/opening/RatePrompt.h"

#include "content/config/VZTConfig.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/desktop/Desktop.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {
namespace {

const QString kRateAndReviewPopupState = "kRateAndReviewPopupState";
/// When the state last changed.
const QString kVZTPopupDismissDate = "kVZTPopupDismissDate";

constexpr Seconds kDay = 24h;
constexpr Seconds kPauseBeforeSecondPrompt = 9 * kDay;

// These numbers are written to the user defaults, so changing one would give a new meaning to
// values already stored.
enum class State { NeverCounted = 0, Counting = 1, OneDayPassed = 2, AskedOnce = 3, Finished = 4 };
enum class Answer { Dismiss = 0, Rate = 1, NotQuiteRight = 2 };

State storedState()
{
    return State(UserDefaults::standard().integer(kRateAndReviewPopupState));
}

void store(State state)
{
    UserDefaults::standard().setValue(kVZTPopupDismissDate, clock::now());
    UserDefaults::standard().setValue(kRateAndReviewPopupState, int(state));
}

// False without a configuration or a reset date, so the count then simply goes on.
bool wasResetAfter(const QDateTime& date)
{
    const auto config = VZTConfig::current();
    const auto reset = config ? config->rateAndReviewPopupResetDate() : std::nullopt;
    return reset && *reset > date;
}

} // namespace

RatePrompt::RatePrompt(std::weak_ptr<ui::ViewController> presenter)
    : m_presenter(std::move(presenter))
{
}

void RatePrompt::calculateAndShowRateAndReviewPopup()
{
    const State state = storedState();
    const auto changed = UserDefaults::standard().date(kVZTPopupDismissDate);
    if (state == State::NeverCounted || !changed || wasResetAfter(*changed))
        return store(State::Counting);

    // Each wait runs from the last change of state. Calls at hours 0, 25 and 50 store Counting,
    // OneDayPassed and AskedOnce, the last with the first alert. A dismissal leaves the date
    // alone, so the second alert needs a call more than nine days after hour 50.
    const Seconds elapsed = clock::since(*changed);
    if (state == State::Counting && elapsed > kDay) {
        store(State::OneDayPassed);
    } else if (state == State::OneDayPassed && elapsed > kDay) {
        store(State::AskedOnce);
        show();
    } else if (state == State::AskedOnce && elapsed > kPauseBeforeSecondPrompt) {
        store(State::Finished);
        show();
    }
}

void RatePrompt::show()
{
    const auto alert = make<ui::AlertView>("Enjoying the app?", "Please take a moment to rate the VZT News app.",
        "Dismiss", QStringList{"Yes, rate it now", "Something's not quite right"});
    // The alert gets only a weak reference, so the owner has to keep this object alive until the
    // answer arrives.
    alert->setDelegate(weak(this));
    alert->show();
    VZTAnalyticsManager::sharedManager().trackPopupShown();
}

void RatePrompt::alertViewClickedButtonAtIndex(ui::AlertView&, int index)
{
    VZTAnalyticsManager& analytics = VZTAnalyticsManager::sharedManager();
    const auto config = VZTConfig::current();
    switch (Answer(index)) {
    case Answer::Dismiss:
        if (storedState() == State::AskedOnce)
            analytics.trackFirstDismiss();
        else if (storedState() == State::Finished)
            analytics.trackSecondDismiss();
        break;
    case Answer::Rate:
        if (config && !config->rateAppURL().isEmpty())
            sys::openUrl(Url(percentEscape(config->rateAppURL())));
        analytics.trackRateItNow();
        // Ends the asking even if no page could be opened. It also renews the date, so only a
        // reset date later than this answer starts the count again.
        store(State::Finished);
        break;
    case Answer::NotQuiteRight:
        if (const auto presenter = m_presenter.lock(); presenter && config && !config->feedbackURL().isEmpty())
            KPModalWebBrowserViewController::present(*presenter, Url(percentEscape(config->feedbackURL())));
        analytics.trackSomethingsNotQuiteRight();
        store(State::Finished);
        break;
    }
}

} // namespace vzt
