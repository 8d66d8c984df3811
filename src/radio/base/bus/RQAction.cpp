#include "radio/base/bus/RQAction.h"

#include "radio/base/bus/RQActionCenter.h"

namespace vzt::radio {

void RQAction::perform()
{
    completionSucceeded();
}

void RQAction::update()
{
    if (RQActionCenter* center = actionCenter())
        center->updateAction(*this);
}

void RQAction::complete(Status status)
{
    setStatus(status);
    if (RQActionCenter* center = actionCenter())
        center->completeAction(*this);
}

} // namespace vzt::radio
