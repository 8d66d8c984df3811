#pragma once

#include "content/config/VZTArchivedModel.h"

namespace vzt {

/// The root of the radio configuration document.
class VZTRadioConfigResponse : public VZTArchivedModel {
public:
    KP_MODEL;

    /// The station to play.
    KP_PROPERTY(QString, radioStream, setRadioStream);

protected:
    std::vector<ArchiveKey> archiveKeys() const override { return {{"radio-stream", "radioStream"}}; }
};

} // namespace vzt
