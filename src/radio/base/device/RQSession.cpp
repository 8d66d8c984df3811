#include "radio/base/device/RQSession.h"

#include "platform/foundation/NotificationCenter.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/settings/Prefs.h"

namespace vzt::radio {
namespace {

/// Pulls a date in the future, left by a clock that was set back, to now.
Seconds elapsedSince(std::optional<QDateTime>& date)
{
    if (!date)
        return Seconds(secondsSinceReferenceDate());

    const QDateTime now = clock::now();
    date = std::min(*date, now);
    return std::chrono::milliseconds(date->msecsTo(now));
}

} // namespace

RQSession& RQSession::sharedSession()
{
    static auto* const session = new RQSession;
    return *session;
}

RQSession::RQSession()
    : m_windowPressed(
        notifications().observe(kNotifyWindowPressAction, [this](const Notification&) { windowPressed(); }))
{
    Prefs::setPref(qint64(sessionStartCount()) + 1, kPrefAppStartCount);
}

int RQSession::sessionStartCount() const
{
    return Prefs::getIntegerPrefForKey(kPrefAppStartCount);
}

void RQSession::resetTimeElapsedSinceLastPlayStart()
{
    Prefs::setIntegerPref(int(secondsSinceReferenceDate()), kPrefLastAudioPlayStartTime);
}

Seconds RQSession::timeElapsedSinceLastPlayStart() const
{
    const double now = secondsSinceReferenceDate();
    const int start = Prefs::getIntegerPrefForKey(kPrefLastAudioPlayStartTime);
    return Seconds(start > now ? now : now - start);
}

Seconds RQSession::timeElapsedSinceLastAudioProgress()
{
    return elapsedSince(lastAudioProgress);
}

Seconds RQSession::timeElapsedSinceTouch()
{
    return elapsedSince(lastTouchTime);
}

} // namespace vzt::radio
