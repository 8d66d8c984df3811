/*
 * Tests the two stages that feed the stream player: sources, which fetch bytes from a URL or a
 * file, and the spool, which keeps them on disk in scrambled segments until they are wanted. Both
 * deliver into the same Sink, which joins the pieces and counts end marks and errors. A stream
 * ends with one end mark or with one error, not with both.
 */
#include "radio/audio/stream/RQAudioInputDataHandler_File.h"
#include "radio/audio/stream/RQAudioInputSource_Url_CF.h"
#include "radio/base/settings/Settings.h"
#include "tests/radio/audio/AudioFixture.h"

namespace vzt::radio {
namespace {

using testing::ElementsAre;

struct Sink : RQAudioInputSourceDelegate {
    // A piece that tests false is the end mark and carries no bytes.
    void take(AudioPiece piece)
    {
        if (piece)
            bytes += *piece;
        else
            ++endMarks;
    }
    void audioInputSourceHandleInputData(RQAudioInputSource&, AudioPiece piece) override { take(piece); }
    void audioInputSourceHandleInputDataError(RQAudioInputSource&, const Error& error) override
    {
        errors << error.code;
    }

    QByteArray bytes;
    int endMarks = 0;
    QList<int> errors;
};

class StreamInputTest : public AudioFixture {
protected:
    // The deadline lies 1000 s ahead, which lets the source retry after a failure until the clock
    // has passed it. The caller keeps the source for as long as it should run.
    std::shared_ptr<RQAudioInputSource> launch(const QString& path)
    {
        const QString deadline = QString::number(qint64(clock::secondsSince1970()) + 1000);
        const auto source = RQAudioInputSource::withUrl(newsroom.url(path + "?e=" + deadline), sink);
        source->launchSource();
        return source;
    }

    bool ends()
    {
        return waitUntil([&] { return sink->endMarks > 0; });
    }

    // The spool's failure callback carries no code, so an error is noted as 0. Both callbacks use
    // the fixture, which the spool must not outlive.
    std::unique_ptr<RQAudioInputDataHandler_File> makeSpool()
    {
        return std::make_unique<RQAudioInputDataHandler_File>(RQAudioInputDataHandler::Target{
            [this](AudioPiece piece) { sink->take(piece); }, [this] { sink->errors << 0; }});
    }

    const QByteArray scale = contentsOf(samples::kScale.path);
    std::shared_ptr<Sink> sink = std::make_shared<Sink>();
};

TEST_F(StreamInputTest, TheDeadlineComesFromTheUrlOrTheOneThatItWraps)
{
    // Of two deadlines the last one counts, and 1700000001 becomes 1700000000, the nearest value
    // in single precision. When the URL wraps another, the wrapped deadline counts instead of the
    // outer 5. One that stands directly after the wrapped question mark is not seen, and the outer
    // one does not step in.
    const std::pair<const char*, double> rows[] = {
        {"a=1", 0},
        {"e=5&a=1&e=1700000001", 1700000000},
        {"e=5&url=http%3A%2F%2Fh%2F%3Fa%3D1%26e%3D7", 7},
        {"e=5&url=http%3A%2F%2Fh%2F%3Fe%3D7", 0},
    };
    for (const auto& [query, limit] : rows)
        EXPECT_EQ(make<RQAudioInputSource_Url_CF>(Url(QString("http://h/?") + query), sink)->retryLimit(), limit)
            << query;
}

TEST_F(StreamInputTest, AServerThatIgnoresTheRangeDoesNotCorruptTheStream)
{
    // Only a 200 is cut to the range by the newsroom.
    newsroom.serve("/whole", {.body = scale, .status = 203});
    newsroom.setFault("/whole", {.cutAfter = 5000, .times = 1});
    const auto source = launch("/whole");
    ASSERT_TRUE(ends());
    // The second answer starts again at byte 0 although bytes from 5000 on were asked for. The
    // source has to drop the 5000 bytes that it has already delivered, or the sink would hold them
    // twice.
    EXPECT_TRUE(sink->bytes == scale);
    EXPECT_EQ(source->bytesLoaded(), source->bytesExpected());
    EXPECT_EQ(newsroom.requests("/whole").last().header("Range"), "bytes=5000-");
    EXPECT_EQ(newsroom.requests("/whole").last().header("User-Agent"), Settings::sharedSettings().clientUserAgent());
}

TEST_F(StreamInputTest, WaitsForANetworkAndRetriesOnlyUntilTheDeadline)
{
    Settings::sharedSettings().setNetworkConnectionType(NetworkConnectionType::None);
    newsroom.setFault(kToneMp3, {.status = 500, .body = "Sorry"});
    const auto source = launch(kToneMp3);
    source->cancel();
    watchFor(200ms);
    EXPECT_EQ(newsroom.requests(kToneMp3).size(), 0);

    Settings::sharedSettings().setNetworkConnectionType(NetworkConnectionType::WiFi);
    ASSERT_TRUE(newsroom.waitForRequests(kToneMp3, 2));
    // Two requests show that the source retries while it may. Moving the clock 2000 s on passes
    // the deadline of 1000 s, so the next failure is final. The body of the error page must not
    // reach the sink.
    clock::setNow(clock::now().addSecs(2000));
    ASSERT_TRUE(waitUntil([&] { return !sink->errors.isEmpty(); }));
    EXPECT_THAT(sink->errors, ElementsAre(-1004));
    EXPECT_EQ(sink->bytes, "");
    EXPECT_EQ(sink->endMarks, 0);
}

TEST_F(StreamInputTest, AFileThatCannotBeReadAndASourceOfNoKindFailWithoutAnEndMark)
{
    QFile file(test::home() + "/track");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    RQAudioInputSource::withFile(file, sink)->launchSource();
    const auto bare = make<RQAudioInputSource>(sink);
    bare->launchSource();
    ASSERT_TRUE(waitUntil([&] { return sink->errors.size() == 2; }));
    EXPECT_THAT(sink->errors, testing::UnorderedElementsAre(8, 23));
    EXPECT_EQ(sink->endMarks, 0);
}

TEST_F(StreamInputTest, TheSpoolScramblesSegmentsAndGivesBackTheStream)
{
    auto spool = makeSpool();
    // A segment holds 32,768 bytes. One byte short of that there is nothing to process; the next
    // byte completes file0.dat.
    spool->writeData(scale.left(32767));
    EXPECT_FALSE(spool->processData());
    spool->writeData(scale.mid(32767, 1));
    EXPECT_TRUE(spool->processData());
    const QByteArray stored = files::read(spool->filePath() + "/file0.dat").value();
    EXPECT_EQ(stored.size(), 32768);
    EXPECT_FALSE(stored.contains(scale.mid(1000, 16)));

    // Pieces of 1001 bytes do not divide a segment evenly, so some of them straddle the border
    // between two.
    for (qsizetype offset = 32768; offset < scale.size(); offset += 1001) {
        spool->writeData(scale.mid(offset, 1001));
        spool->processData();
    }
    // The folder and at most two segments may exist at a time, so the spool has to delete segments
    // as it delivers them.
    EXPECT_LE(scratchEntries().size(), 3);
    spool->writeData({});
    // More steps than the stream needs, to see that the end mark is not given again.
    for (int step = 0; step < 100; ++step)
        spool->processData();
    EXPECT_TRUE(sink->bytes == scale);
    EXPECT_EQ(sink->endMarks, 1);
    spool.reset();
    EXPECT_THAT(scratchEntries(), ElementsAre());
}

TEST_F(StreamInputTest, ASpoolThatLosesBytesFailsWithoutAnEndMark)
{
    using Damage = void (*)(const QString& segment);
    // The first two rows block the segment before it is written, by a folder in its place or a
    // device that is always full. The other two remove or shorten it after writing but before it
    // is read back.
    const std::pair<Damage, Damage> beforeAndAfterWriting[] = {
        {[](const QString& segment) { QDir().mkpath(segment); }, nullptr},
        {[](const QString& segment) { QFile::link("/dev/full", segment); }, nullptr},
        {nullptr, [](const QString& segment) { QFile::remove(segment); }},
        {nullptr, [](const QString& segment) { QFile::resize(segment, 3000); }},
    };
    for (const auto& [before, after] : beforeAndAfterWriting) {
        const auto spool = makeSpool();
        if (before)
            before(spool->filePath() + "/file0.dat");
        spool->writeData(scale);
        spool->writeData({});
        if (after)
            after(spool->filePath() + "/file0.dat");
        for (int step = 0; step < 200; ++step)
            spool->processData();
        // Emptying the list readies the shared sink for the next row. Processing goes on after the
        // failure, which must still be reported just once.
        EXPECT_EQ(std::exchange(sink->errors, {}).size(), 1);
        EXPECT_EQ(sink->endMarks, 0);
    }
}

} // namespace
} // namespace vzt::radio
