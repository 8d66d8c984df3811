#include "platform/media/engine/Pipeline.h"

#include "tests/platform/media/clips/Clips.h"
#include "tests/support/Testing.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace vzt::media {
namespace {

namespace clips = test::clips;
using Clock = std::chrono::steady_clock;
using test::waitUntil;

/// What a player shows, as a reader's screen gets it, with the real time that each picture came at.
class Screen : public Pipeline::Listener {
public:
    struct Shown {
        QImage picture;
        Clock::time_point time;
    };

    void pipelineDidPreroll(const Pipeline::Survey&) override { ++prerolls; }
    void pipelineDidSurvey(const Pipeline::Survey&) override { }
    void pipelineDidBuffer(int) override { }
    void pipelineDidReceiveData() override { }
    void pipelineWillSeek() override { }
    void pipelineDidRefuseSeek() override { hasFailed = true; }
    void pipelineDidShowFrame(const QImage& frame) override { shown.push_back({frame.copy(), Clock::now()}); }
    void pipelineDidEnd() override { hasEnded = true; }
    void pipelineDidFail(const Error&) override { hasFailed = true; }

    /// How many pictures came in [from, from + span).
    int countShown(Clock::time_point from, Seconds span) const
    {
        return int(std::ranges::count_if(shown, [&](const Shown& picture) {
            return picture.time >= from && picture.time < from + std::chrono::duration_cast<Clock::duration>(span);
        }));
    }

    std::vector<Shown> shown;
    int prerolls = 0;
    bool hasEnded = false;
    bool hasFailed = false;
};

class VideoDecodingTest : public testing::Test {
protected:
    void open(const char* clip)
    {
        pipeline = make<Pipeline>(QUrl::fromLocalFile(clips::path(clip)).toString(), screen);
        pipeline->open();
        ASSERT_TRUE(waitUntil([&] { return screen->prerolls > 0 || screen->hasFailed; }));
        ASSERT_FALSE(screen->hasFailed);
    }

    void TearDown() override
    {
        if (pipeline)
            pipeline->close();
        test::settle();
    }

    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<Pipeline> pipeline;
};

/// The encoder's own pictures, turned to the screen's pixels by the same conversion that a player's pictures take.
std::vector<QImage> encodersPictures()
{
    gst::initialise();
    const auto [width, height] = clips::kHighSize;
    const QByteArray description = "filesrc location=\"" + QFile::encodeName(clips::path(clips::kHighPictures))
        + "\" ! rawvideoparse format=i420 width=" + QByteArray::number(width) + " height=" + QByteArray::number(height)
        + " ! videoconvert ! video/x-raw,format=BGRx ! appsink name=sink sync=false";
    const auto converter = gst::own(gst_parse_launch(description.constData(), nullptr));
    if (!converter)
        return {};
    const gst::Ref<GstElement> sink(gst_bin_get_by_name(GST_BIN(converter.get()), "sink"));
    gst_element_set_state(converter.get(), GST_STATE_PLAYING);
    std::vector<QImage> pictures;
    while (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 10 * GST_SECOND)) {
        GstVideoInfo format;
        GstVideoFrame frame;
        if (gst_video_info_from_caps(&format, gst_sample_get_caps(sample))
            && gst_video_frame_map(&frame, &format, gst_sample_get_buffer(sample), GST_MAP_READ)) {
            pictures.push_back(QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)), width, height,
                GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32)
                                   .copy());
            gst_video_frame_unmap(&frame);
        }
        gst_sample_unref(sample);
    }
    gst_element_set_state(converter.get(), GST_STATE_NULL);
    return pictures;
}

TEST_F(VideoDecodingTest, HighProfileWithBFramesDecodesToExactlyTheEncodersPictures)
{
    const std::vector<QImage> expected = encodersPictures();
    ASSERT_EQ(int(expected.size()), clips::kHighPictureCount);

    open(clips::kHigh);
    pipeline->setPlaying(true);
    ASSERT_TRUE(waitUntil([&] { return screen->hasEnded || screen->hasFailed; }));
    ASSERT_FALSE(screen->hasFailed);

    // A busy screen may take only the newest of a few pictures, and the first is shown again as play begins; each
    // that is shown is one of the encoder's, in order.
    int next = 0;
    int wrong = 0;
    std::set<int> seen;
    for (const Screen::Shown& shown : screen->shown) {
        const auto match = std::find(expected.begin() + std::max(next - 1, 0), expected.end(), shown.picture);
        if (match == expected.end()) {
            ++wrong;
            continue;
        }
        next = int(match - expected.begin()) + 1;
        seen.insert(next - 1);
    }
    EXPECT_EQ(wrong, 0) << "of " << screen->shown.size() << " pictures";
    EXPECT_GE(int(seen.size()), clips::kHighPictureCount * 4 / 5);
    EXPECT_TRUE(seen.contains(clips::kHighPictureCount - 1));
}

/// How far, in pixels, the interlaced clip's stripes stand from where they were in its first field, between 0 and one
/// turn of their wave, along a row halfway down; and how much each row differs from the one below it, on average, in
/// levels of brightness: nearly nothing in a whole picture of vertical stripes, much in one woven from two fields.
struct Stripes {
    double offset;
    double combing;

    static Stripes of(const QImage& picture)
    {
        const auto brightness = [&](int x, int y) { return qGray(picture.pixel(x, y)) - 128.0; };
        double inPhase = 0, quadrature = 0;
        for (int x = 0; x < picture.width(); ++x) {
            inPhase += brightness(x, picture.height() / 2) * std::sin(x / clips::kStripeScale);
            quadrature += brightness(x, picture.height() / 2) * std::cos(x / clips::kStripeScale);
        }
        double combing = 0;
        for (int y = 0; y + 1 < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                combing += std::abs(brightness(x, y) - brightness(x, y + 1));
        }
        const double turn = 2 * M_PI * clips::kStripeScale;
        return {std::fmod(std::atan2(quadrature, inPhase) * clips::kStripeScale + turn, turn),
            combing / (picture.width() * (picture.height() - 1))};
    }
};

TEST_F(VideoDecodingTest, AnInterlacedVideoShowsWholePicturesAtItsFieldRateInItsFieldsOrder)
{
    open(clips::kInterlaced);
    pipeline->setPlaying(true);
    ASSERT_TRUE(waitUntil([&] { return screen->hasEnded || screen->hasFailed; }));
    ASSERT_FALSE(screen->hasFailed);
    ASSERT_GT(screen->shown.size(), 10u);

    // Woven, two fields comb at some 27 levels; one field with the lines between it filled in, at nearly none.
    // From one picture to the next the stripes move by a field's shift, or by a few where a busy screen took only the
    // newest; shown in the wrong order, they would go back a shift and on by three.
    const double turn = 2 * M_PI * clips::kStripeScale;
    std::vector<double> steps;
    std::optional<double> last;
    for (const Screen::Shown& shown : screen->shown) {
        const Stripes stripes = Stripes::of(shown.picture);
        EXPECT_LT(stripes.combing, 5) << "picture " << steps.size();
        if (last)
            steps.push_back(std::remainder(stripes.offset - *last, turn));
        last = stripes.offset;
    }
    for (const double step : steps)
        EXPECT_GT(step, -0.5) << "back by " << -step << " pixels";
    std::ranges::nth_element(steps, steps.begin() + steps.size() / 2);
    EXPECT_NEAR(steps[steps.size() / 2], clips::kStripeShiftPerField, 0.5);
}

TEST_F(VideoDecodingTest, PicturesGoOnAtTheirRateWithinASecondOfASeekBetweenFarKeyFrames)
{
    open(clips::kLongGop);
    pipeline->setPlaying(true);
    ASSERT_TRUE(waitUntil([&] { return screen->shown.size() > 10; }));

    // Halfway between the key frames, so every picture up to the seek point must be decoded from the one before.
    const auto seekTime = Clock::now();
    pipeline->seek(5s);
    ASSERT_TRUE(waitUntil([&] { return Clock::now() > seekTime + 2s || screen->hasFailed; }));
    ASSERT_FALSE(screen->hasFailed);
    const auto firstPicture
        = std::ranges::find_if(screen->shown, [&](const Screen::Shown& shown) { return shown.time > seekTime; });
    ASSERT_NE(firstPicture, screen->shown.end());
    RecordProperty("first_picture_after_seek_ms",
        int(std::chrono::duration_cast<std::chrono::milliseconds>(firstPicture->time - seekTime).count()));
    EXPECT_LT(firstPicture->time - seekTime, 1s);
    EXPECT_GE(screen->countShown(seekTime + 1s, 1s), clips::kPicturesPerSecond * 4 / 5);
}

} // namespace
} // namespace vzt::media
