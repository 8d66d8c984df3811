/*
 * Runs each link's step from its own timer and again in tickAll, through a shared list of weak
 * references. The link owns its step, so stopping or destroying it also ends its entry.
 */
#include "platform/ui/core/DisplayLink.h"

#include "platform/foundation/TaskTiming.h"

#include <vector>

namespace vzt::ui {
namespace {

constexpr Seconds kTickInterval(1.0 / 60);

using WeakStep = std::weak_ptr<std::function<void()>>;

std::vector<WeakStep>& runningSteps()
{
    static auto& steps = *new std::vector<WeakStep>;
    std::erase_if(steps, [](const WeakStep& step) { return step.expired(); });
    return steps;
}

void tick(const WeakStep& step)
{
    // The lock keeps the step alive while it runs, even if it stops its own link.
    if (const auto alive = step.lock())
        (*alive)();
}

} // namespace

void DisplayLink::start(std::function<void()> step)
{
    m_step = std::make_shared<std::function<void()>>(std::move(step));
    runningSteps().push_back(m_step);
    m_timer.startRepeating(kTickInterval, [step = WeakStep(m_step), &type = m_step->target_type()] {
        taskTiming::nameTask([&type] { return "a display link's step in " + taskTiming::nameOfType(type); });
        tick(step);
    });
}

void DisplayLink::stop()
{
    m_timer.stop();
    m_step = nullptr;
}

bool DisplayLink::isAnyActive()
{
    return !runningSteps().empty();
}

void DisplayLink::tickAll()
{
    // Iterates over a copy, since a step may start a link and so change the list.
    for (const WeakStep& step : std::vector(runningSteps()))
        tick(step);
}

} // namespace vzt::ui
