#pragma once

/// The media framework under every player.
namespace vzt::media {

/// Loads it. Its first load on a machine scans every plug-in, which can take seconds: never call it on the main thread.
void loadFramework();

/// Starts loading it on a worker, so that it is ready before a player needs it.
void loadFrameworkInBackground();

} // namespace vzt::media
