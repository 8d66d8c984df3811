#pragma once

#include "platform/foundation/Object.h"

namespace vzt {

/// A caller's handle on a request under way. Dropping the handle does not cancel the request.
class KPCancellableOperation : public Object {
public:
    /// Withdraws this caller. A shared transfer goes on for the others, and an answer that has already arrived may
    /// still be delivered.
    virtual void cancel() = 0;
    virtual bool isExecuting() const = 0;
};

} // namespace vzt
