/*
 * Inspects the newsroom's media files themselves: ffprobe tells their encoding, length and key
 * pictures, and a search of the raw bytes tells where the index lies. A probe that fails gives an
 * empty object, so the failure shows in the expectations on its values.
 */
#include "tools/newsroom/media/Media.h"

#include "tests/support/Testing.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace vzt::newsroom::media {
namespace {

/// The entries that ffprobe reads in one of the newsroom's files, as JSON.
QJsonObject probe(const QString& path, const QString& entries)
{
    QProcess ffprobe;
    // Only video streams are selected, so the first stream or frame in the answer is never sound.
    ffprobe.start("ffprobe", {"-v", "error", "-of", "json", "-select_streams", "v", "-show_entries", entries, path});
    // The first start may have to read ffprobe's libraries back from storage on a busy machine; the test runner's
    // own limit bounds the wait.
    if (!ffprobe.waitForFinished(-1) || ffprobe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

TEST(Samples, VideosAreEncodedAsNewsServicesEncodeThem)
{
    // Each clip is paired with the field order that ffprobe should name; "tt" is interlaced with
    // the top field first.
    std::vector<std::pair<Clip, QString>> videos{
        {kPreRoll, "progressive"}, {kVideo720p, "progressive"}, {kInterlaced, "tt"}, {kIndexAtEnd, "progressive"}};
    for (const Clip& clip : kVideos)
        videos.emplace_back(clip, "progressive");
    for (const auto& [clip, fieldOrder] : videos) {
        const QJsonObject found = probe(filePath(clip.path), "stream=profile,has_b_frames,field_order:format=duration");
        const QJsonObject video = found["streams"][0].toObject();
        EXPECT_EQ(video["profile"].toString(), "High") << clip.path;
        // Above zero, a decoder has to put pictures back in order before it shows them.
        EXPECT_GT(video["has_b_frames"].toInt(), 0) << clip.path;
        EXPECT_EQ(video["field_order"].toString(), fieldOrder) << clip.path;
        EXPECT_NEAR(found["format"]["duration"].toString().toDouble(), clip.duration.count(), 0.05) << clip.path;
    }
}

TEST(Samples, SomeVideosHaveTheirIndexAtTheEndAsCamerasLeaveIt)
{
    for (const Clip& clip : {kVideos[2], kIndexAtEnd}) {
        QFile file(filePath(clip.path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << clip.path;
        const QByteArray contents = file.readAll();
        EXPECT_GT(contents.indexOf("moov"), contents.indexOf("mdat")) << clip.path;
        // A missing box is found at -1, which could satisfy the line above if it were mdat. With
        // mdat beyond 0, moov must have been found too.
        EXPECT_GT(contents.indexOf("mdat"), 0) << clip.path;
    }
}

TEST(Samples, EachSegmentOfTheLiveLoopStartsAtItsOnlyKeyPicture)
{
    constexpr Seconds kRound = 16s;
    std::vector<double> keys;
    int segments = 0;
    // Stops at the first number without a file; the check of the whole round's length below
    // catches a gap or a missing end.
    for (QString path; QFile::exists(path = filePath(QString("/media/live/video-%1.ts").arg(segments))); ++segments) {
        const QJsonArray frames = probe(path, "frame=key_frame,pts_time")["frames"].toArray();
        ASSERT_FALSE(frames.isEmpty()) << qPrintable(path);
        EXPECT_EQ(frames[0]["key_frame"].toInt(), 1) << qPrintable(path);
        for (const QJsonValue& frame : frames) {
            if (frame["key_frame"].toInt() == 1)
                keys.push_back(frame["pts_time"].toString().toDouble());
        }
    }
    EXPECT_DOUBLE_EQ(segments * kLiveSegment.count(), kRound.count());
    // Every segment begins with a key picture, so as many keys as segments means that none has a
    // second one.
    ASSERT_EQ(keys.size(), size_t(segments));
    // The times are compared across files, so they must run on from one segment to the next.
    for (size_t key = 1; key < keys.size(); ++key)
        EXPECT_NEAR(keys[key] - keys[key - 1], kLiveSegment.count(), 0.001);
}

} // namespace
} // namespace vzt::newsroom::media
