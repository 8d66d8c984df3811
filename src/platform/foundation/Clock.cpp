#include "platform/foundation/Clock.h"

#include "platform/foundation/Loop.h"

namespace vzt {
namespace {

struct Reading {
    Ticks uptime;
    Ticks wall;
};

/// The machine's two clocks and how far ours have been moved from them.
class Movement {
public:
    static Movement& shared()
    {
        static auto& movement = *new Movement;
        return movement;
    }

    Reading read() const
    {
        const std::lock_guard lock(m_mutex);
        const Reading base = m_frozenAt ? *m_frozenAt : machine();
        return {base.uptime + m_offset.uptime, base.wall + m_offset.wall};
    }

    void shift(Reading by)
    {
        const std::lock_guard lock(m_mutex);
        m_offset.uptime += by.uptime;
        m_offset.wall += by.wall;
    }

    void setFrozen(bool frozen)
    {
        const std::lock_guard lock(m_mutex);
        const Reading now = machine();
        if (m_frozenAt) {
            m_offset.uptime -= now.uptime - m_frozenAt->uptime;
            m_offset.wall -= now.wall - m_frozenAt->wall;
        }
        m_frozenAt = frozen ? std::optional(now) : std::nullopt;
    }

    bool isFrozen() const
    {
        const std::lock_guard lock(m_mutex);
        return m_frozenAt.has_value();
    }

    QTimeZone zone()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_zone.isValid())
            m_zone = QTimeZone::systemTimeZone();
        return m_zone.isValid() ? m_zone : QTimeZone::utc();
    }

    void setZone(const QTimeZone& zone)
    {
        const std::lock_guard lock(m_mutex);
        m_zone = zone;
    }

private:
    static Reading machine()
    {
        return {
            std::chrono::steady_clock::now().time_since_epoch(), std::chrono::system_clock::now().time_since_epoch()};
    }

    mutable std::mutex m_mutex;
    Reading m_offset{};
    std::optional<Reading> m_frozenAt;
    QTimeZone m_zone;
};

void moveForwardTo(Ticks moment)
{
    const Ticks step = std::max(moment - uptimeTicks(), Ticks::zero());
    Movement::shared().shift({step, step});
}

} // namespace

Ticks toTicks(Seconds span)
{
    // Spans can come from a server, so they may be negative, enormous or not a number.
    constexpr Seconds kLongest = std::chrono::years(100);
    return span > 0s ? std::chrono::round<Ticks>(std::min(span, kLongest)) : Ticks::zero();
}

Ticks uptimeTicks()
{
    return Movement::shared().read().uptime;
}

QDateTime clock::now()
{
    const auto wall = std::chrono::floor<std::chrono::milliseconds>(Movement::shared().read().wall);
    return QDateTime::fromMSecsSinceEpoch(wall.count(), timeZone());
}

double clock::secondsSince1970()
{
    return Seconds(Movement::shared().read().wall).count();
}

Seconds clock::since(const QDateTime& date)
{
    return std::chrono::milliseconds(date.msecsTo(now()));
}

Seconds clock::uptime()
{
    return uptimeTicks();
}

QTimeZone clock::timeZone()
{
    return Movement::shared().zone();
}

void clock::setNow(const QDateTime& date)
{
    const Ticks wall = std::chrono::milliseconds(date.toMSecsSinceEpoch());
    Movement::shared().shift({Ticks::zero(), wall - Movement::shared().read().wall});
}

void clock::setTimeZone(const QTimeZone& zone)
{
    Movement::shared().setZone(zone);
}

void clock::setFrozen(bool frozen)
{
    Movement::shared().setFrozen(frozen);
    Loop::wakeAll();
}

bool clock::isFrozen()
{
    return Movement::shared().isFrozen();
}

void clock::advance(Seconds span)
{
    const Ticks target = uptimeTicks() + toTicks(span);
    if (const auto loop = Loop::ofThisThread(); loop->isCurrent()) {
        loop->drain();
        for (auto due = loop->nextDue(); due && *due <= target; due = loop->nextDue()) {
            moveForwardTo(*due);
            loop->drain();
        }
    }
    moveForwardTo(target);
    Loop::wakeAll();
}

} // namespace vzt
