#pragma once

#include "tests/support/Testing.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/news/News.h"

namespace vzt::test {

/// A newsroom that this process's configuration points at. It has no day parts, so the hour changes nothing.
class TestNewsroom : public newsroom::Newsroom {
public:
    TestNewsroom()
    {
        newsroom::news::serveConfiguration(*this);
        applyConfiguration();
    }

    /// Runs the main loop until `total` requests for `path` have arrived.
    [[nodiscard]] bool waitForRequests(const QString& path, int total = 1) const
    {
        return waitUntil([&] { return requests(path).size() >= total; });
    }
};

} // namespace vzt::test
