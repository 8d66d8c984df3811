#pragma once

#include "radio/catalogue/core/Fields.h"

namespace vzt::radio {

/// A station that the service lists as kept on this device.
class DevicePresetStation : public Object, public Archivable {
public:
    explicit DevicePresetStation(OptionalText sid = {}, OptionalText name = {}, OptionalText lmtime = {});

    QString archiveClassName() const override { return QStringLiteral("DevicePresetStation"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    OptionalText sid, name, lmtime;
};

/// A playlist or album that the service lists as kept on this device.
class DevicePresetPlaylist : public Object, public Archivable {
public:
    explicit DevicePresetPlaylist(OptionalText uri = {}, OptionalText name = {}, OptionalText lmtime = {});

    QString archiveClassName() const override { return QStringLiteral("DevicePresetPlaylist"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    OptionalText uri, name, lmtime;
};

} // namespace vzt::radio
