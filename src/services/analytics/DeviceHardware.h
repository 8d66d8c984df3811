#pragma once

#include "platform/foundation/Device.h"

namespace vzt {

/// The names by which reports know a device. What the tables lack goes by its machine identifier.
class DeviceHardware {
public:
    explicit DeviceHardware(QString machine = device::machine());

    /// The machine identifier.
    QString platform() const { return m_machine; }
    /// The family, the model within it, and both as people write them.
    QString platformType() const;
    QString platformVersion() const;
    QString platformString() const;

    QString osVersion() const { return device::systemVersion(); }
    QString osVersionBuild() const;

private:
    QString m_machine;
};

} // namespace vzt
