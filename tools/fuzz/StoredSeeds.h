#pragma once

#include <QString>

namespace vzt::fuzz {

/// Writes archives and cache files into `folder` through the application's own writers, from the documents in the
/// folders below `sources` (what the newsroom served, and what the tests hold): saved configurations, entries of the
/// response cache, the radio's cache tables, station listings, presets and catalogue objects. Answers how many.
int writeStoredSeeds(const QString& sources, const QString& folder);

} // namespace vzt::fuzz
