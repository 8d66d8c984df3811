#pragma once

#include "tests/support/Testing.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/news/News.h"
#include "tools/newsroom/radio/Gate.h"
#include "tools/newsroom/radio/Programme.h"

#include <atomic>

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

    /// The track id of the first hour's headlines; each later hour's is the next number.
    static constexpr int kFirstHourlyHeadlines = 7001;

    /// Every station of the radio gives the headlines every hour: each bulletin an item of its own, with a track id of
    /// its own, under the same title.
    void serveTheHeadlinesHourly()
    {
        namespace radio = newsroom::radio;
        const auto hour = std::make_shared<std::atomic<int>>(0);
        const auto tracks = [site = address(), hour](bool advances) {
            return radio::authorized([=](const newsroom::Request& request, const QString&) {
                const int at = advances ? (*hour)++ : hour->load();
                const auto headlines = [&](int index) {
                    auto track = radio::bulletins().front();
                    track.id = QString::number(kFirstHourlyHeadlines + index);
                    return radio::trackXml(track, site, request.query.value("format"));
                };
                return radio::envelope(
                    QString(R"(<NextTrack sid="%1" skips="6" seqn="%2"><Next>%3</Next><OnDeck>%4</OnDeck></NextTrack>)")
                        .arg(request.query.value("sid"), QString::number(at + 1), headlines(at), headlines(at + 1)));
            });
        };
        route("/wsv1/session/next2", tracks(true));
        route("/wsv1/session/peek", tracks(false));
    }
};

} // namespace vzt::test
