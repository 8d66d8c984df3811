#pragma once

namespace vzt {

/// Gives the content layer the outside clients that it cannot link itself: the prefetcher of pictures. Call it at
/// launch, before any section loads.
void connectClientsToContent();

} // namespace vzt
