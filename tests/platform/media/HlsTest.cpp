/*
 * Feeds playlists written inline to the parser, against one fixed base address, and checks what it
 * reads from them, with no server or player involved. The parsed list then goes to startIndex,
 * which picks the segment a player begins with. The last test covers the earlier question of
 * whether an answer is a playlist at all, judged from its address, type and first bytes.
 */
#include "platform/media/engine/Hls.h"

#include <gtest/gtest.h>

namespace vzt::media::hls {
namespace {

const QUrl kBase("http://127.0.0.1:8417/radio/live/list.m3u8");

// Reduces a list to pairs of number and resolved address, so one comparison covers which entries
// were kept, their order and their numbering.
std::vector<std::pair<qint64, QString>> segmentsOf(const Playlist& playlist)
{
    std::vector<std::pair<qint64, QString>> segments;
    for (const Segment& segment : playlist.segments)
        segments.emplace_back(segment.sequence, segment.url.toString());
    return segments;
}

TEST(HlsTest, AListOfSegmentsKeepsTheirNumbersAndOnlyWebAddresses)
{
    // The entry with the file address is left out but still uses up its number: counting from 41
    // it would be 42, so the next one kept is 43. Its one trace is hasOtherAddresses.
    const auto playlist = parse("#EXTM3U\r\n#EXT-X-TARGETDURATION:6\r\n#EXT-X-MEDIA-SEQUENCE:41\r\n"
                                "#EXTINF:6,\r\n41.ts\r\n"
                                "#EXTINF:6,\r\nfile:///etc/passwd\r\n"
                                "#EXTINF:6,\r\n/other/43.ts?part=1\r\n"
                                "#EXTINF:6,\r\nhttps://cdn.example/44.ts\r\n",
        kBase);
    ASSERT_TRUE(playlist);
    EXPECT_FALSE(playlist->isMaster());
    EXPECT_FALSE(playlist->hasEnded);
    EXPECT_FALSE(playlist->isEncrypted);
    EXPECT_FALSE(playlist->hasByteRanges);
    EXPECT_TRUE(playlist->hasOtherAddresses);
    EXPECT_EQ(playlist->targetDuration, 6);
    const std::vector<std::pair<qint64, QString>> expected{
        {41, "http://127.0.0.1:8417/radio/live/41.ts"},
        {43, "http://127.0.0.1:8417/other/43.ts?part=1"},
        {44, "https://cdn.example/44.ts"},
    };
    EXPECT_EQ(segmentsOf(*playlist), expected);
    EXPECT_EQ(startIndex(*playlist), 0);
}

TEST(HlsTest, ReadsVersionsEndsKeysAndMaps)
{
    const auto master = parse("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.2\"\nlow/list.m3u8\n"
                              "#EXT-X-STREAM-INF:BANDWIDTH=128000\nhigh/list.m3u8\n",
        kBase);
    ASSERT_TRUE(master);
    ASSERT_TRUE(master->isMaster());
    EXPECT_EQ(master->variants.first(), QUrl("http://127.0.0.1:8417/radio/live/low/list.m3u8"));
    EXPECT_TRUE(master->segments.isEmpty());
    EXPECT_FALSE(master->hasOtherAddresses);

    // METHOD=NONE names a key tag without encryption. The byte range here belongs to the map, not
    // to a segment, and still sets hasByteRanges; the map applies to the second segment as well as
    // the first.
    const auto ended = parse("#EXTM3U\n#EXT-X-KEY:METHOD=NONE\n#EXT-X-MAP:URI=\"init.mp4\",BYTERANGE=\"720@0\"\n"
                             "#EXTINF:4,\na.m4s\n#EXTINF:4,\nb.m4s\n#EXT-X-ENDLIST\n",
        kBase);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->hasEnded);
    EXPECT_FALSE(ended->isEncrypted);
    EXPECT_TRUE(ended->hasByteRanges);
    ASSERT_EQ(ended->segments.size(), 2);
    EXPECT_EQ(ended->segments[1].map, QUrl("http://127.0.0.1:8417/radio/live/init.mp4"));
    // A list that has ended is played from its first segment.
    EXPECT_EQ(startIndex(*ended), 0);

    const auto locked = parse("#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key\"\n#EXTINF:4,\na.ts\n", kBase);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->isEncrypted);
    EXPECT_FALSE(locked->hasByteRanges);
    // Here the range stands on the segment itself, the other way to set hasByteRanges.
    const auto parts = parse("#EXTM3U\n#EXTINF:4,\n#EXT-X-BYTERANGE:1000@0\nall.ts\n", kBase);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(parts->hasByteRanges);

    // The header has to open the text; finding it further in is not enough, and empty text gives
    // no playlist.
    EXPECT_FALSE(parse("<html><body>#EXTM3U</body></html>", kBase));
    EXPECT_FALSE(parse("", kBase));
}

TEST(HlsTest, ALiveListIsJoinedAFewSegmentsBeforeItsNewest)
{
    QByteArray text = "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:100\n";
    for (int index = 0; index < 20; ++index)
        text += "#EXTINF:2,\n" + QByteArray::number(100 + index) + ".ts\n";
    const auto playlist = parse(text, kBase);
    ASSERT_TRUE(playlist);
    ASSERT_EQ(playlist->segments.size(), 20);
    // The list runs from 100 to 119, so 117 is index 17 and three segments are left to play.
    EXPECT_EQ(playlist->segments[startIndex(*playlist)].sequence, 117);

    // With fewer than three segments there is nothing to skip, and the index stays at 0 instead of
    // going below it.
    const auto shortList = parse("#EXTM3U\n#EXTINF:2,\n1.ts\n#EXTINF:2,\n2.ts\n", kBase);
    ASSERT_TRUE(shortList);
    EXPECT_EQ(startIndex(*shortList), 0);
}

TEST(HlsTest, APlaylistIsKnownByItsTypeItsNameOrItsFirstLine)
{
    // Each of the first four rows has one sign of a playlist, which is enough: a type, even with a
    // charset after it, a name in capitals before a query, or the opening line.
    const struct {
        const char* url;
        const char* type;
        const char* start;
        bool isPlaylist;
    } cases[] = {
        {"http://host/stream", "application/vnd.apple.mpegurl; charset=utf-8", "", true},
        {"http://host/stream", "audio/x-mpegurl", "", true},
        {"http://host/LIVE.M3U8?token=1", "application/octet-stream", "", true},
        {"http://host/stream", "text/plain", "#EXTM3U", true},
        {"http://host/clip.mp4", "video/mp4", "\0\0\0 ftyp", false},
        {"http://host/page", "text/html", "<html>", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(isPlaylist(QUrl(test.url), test.type, test.start), test.isPlaylist) << test.url << " " << test.type;
}

} // namespace
} // namespace vzt::media::hls
