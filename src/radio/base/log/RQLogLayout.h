#pragma once

#include "radio/base/log/RQLogEvent.h"

namespace vzt::radio {

/// Turns an event into a line: here, the message alone. Called on any thread.
class RQLogLayout {
public:
    virtual ~RQLogLayout() = default;
    virtual QString toString(const RQLogEvent& event) const;
};

/// Puts the logger and the level before the message.
class RQSimpleLoggerLayout : public RQLogLayout {
public:
    QString toString(const RQLogEvent& event) const override;
};

/// Puts the time and the thread before the simple line.
class RQComplexLoggerLayout : public RQSimpleLoggerLayout {
public:
    QString toString(const RQLogEvent& event) const override;
};

} // namespace vzt::radio
