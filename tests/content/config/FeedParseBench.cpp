/*
 * Measures how much longer it takes to turn a news feed into models than to parse the same bytes
 * with QJsonDocument, and gives that ratio to the bench runner. The feed is built once from the
 * sample stories and section, outside the timed parts. Both timings then read the same bytes.
 */
#include "content/config/VZTModelDescriptor.h"
#include "content/model/VZTSectionResponse.h"
#include "mapping/KPJSONModelSerializer.h"
#include "tests/content/config/SampleFeeds.h"
#include "tools/bench/Bench.h"

#include <QJsonDocument>

using namespace vzt;

namespace {

constexpr int kFeedBytes = 1'000'000;
constexpr int kRuns = 40;

/// From bytes to models, over from bytes to a JSON document. Both include freeing what they made.
double feedParseRatio()
{
    QByteArrayList stories;
    for (qsizetype bytes = 0; bytes < kFeedBytes; bytes += stories.last().size())
        stories.append(samples::story(int(stories.size())));
    const QByteArray feed = samples::section(stories.join(','));
    const KPJSONModelSerializer serializer(VZTModelDescriptor::newsSchema());

    double models = INFINITY;
    double baseline = INFINITY;
    for (int run = 0; run < kRuns; ++run) {
        baseline = std::min(baseline, bench::secondsOf([&] { QJsonDocument::fromJson(feed); }));
        models = std::min(models, bench::secondsOf([&] {
            const auto section = serializer.modelFromData<VZTSectionResponse>(feed).value;
            // The sample section ends its first channel with a stray string, so the counts agree
            // only if the serializer drops it and keeps each story.
            if (!section || std::ssize(section->channels().at(0)->items()) != stories.size())
                qFatal("The feed was not read whole.");
        }));
    }
    return models / baseline;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"feed-parse", 5, feedParseRatio}});
}
