#pragma once

namespace vzt {

/// Lets the content layer reach the inbox and breaking news: the settings' tags, the stars in the watch's feed, and the
/// start of polling. Call it first thing at every launch, also into the background; it does not create the inbox.
void connectAlertsToContent();

} // namespace vzt
