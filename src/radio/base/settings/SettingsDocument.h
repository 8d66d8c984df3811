#pragma once

#include "platform/foundation/Object.h"

#include <QByteArray>

namespace vzt::radio {

/// Takes the body of a settings answer, fresh or from `kPrefSettingsCache`, into use. Its first line is skipped.
///
/// A good one is stored under that key, copied into the shared `Settings` and announced with
/// `kNotifyFetchSettingsSuccess`. A bad one leaves the settings as they were and nothing stored, and is announced with
/// `kNotifyFetchSettingsFailure`. Both are posted from `sender`, at a later turn of the main loop.
bool applySettingsDocument(const QByteArray& body, std::shared_ptr<Object> sender = nullptr);

} // namespace vzt::radio
