#pragma once

#include "platform/foundation/Error.h"

namespace vzt {

struct VZTDataProviderResponse;

/// Tells the reader that a request failed. A lost connection is reported at most once a minute, whichever screen asks.
void showError(const VZTDataProviderResponse& response);
void showError(const std::optional<Error>& error, int httpStatusCode = 0);
/// Tells the reader that `what` ("The story", say) could not be written to the file at `path`, and why, as the last
/// write there was told.
void showSaveError(const QString& what, const QString& path);
/// Makes sure that the next error shows. For failures of something that the reader has just tapped.
void resetLastErrorTime();

} // namespace vzt
