#pragma once

/// The services that hear of the application only when it opens. Main thread only.
namespace vzt::launch_reports {

/// Tells the social network at "appEvents/url", which knows the application as "appEvents/key".
void reportApplicationOpened();

/// Offers the application's links to the search index at "indexing/url", under the store identifier "indexing/key".
void registerForAppIndexing();

} // namespace vzt::launch_reports
