/*
 * Sends image requests through a manager to a local test server and checks which images come from
 * the cache, which are made anew and how often the photo is downloaded. A request carries the full
 * picture as its first transform and others, such as a thumbnail, after it. Responses gather in
 * the fixture's list, and origins() condenses one into a letter for each transform, so that "-c"
 * means no full picture and a cached thumbnail. Both keys name the files on disk, which tests
 * delete, cut short or inspect.
 */
#include "networking/image/KPImageCache.h"
#include "networking/image/KPImageCancellableRequest.h"
#include "networking/image/KPImageManager.h"
#include "networking/image/KPImageRequest.h"
#include "platform/foundation/Files.h"
#include "tests/networking/NetworkFixture.h"

#include <QBuffer>

namespace vzt::test {
namespace {

const QSize kFullSize(1280, 960);
// This is the full size fitted into 320: 1280 / 4 by 960 / 4.
const QSize kThumbnailSize(320, 240);

class Images : public NetworkFixture {
protected:
    Images()
    {
        QImage photo(kFullSize, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QBuffer jpeg;
        photo.save(&jpeg, "JPEG");
        server.serve("/photo", {jpeg.data(), "image/jpeg"});
    }

    KPImageRequest::CompletionBlock collect()
    {
        return [this](const KPImageResponse& response) { responses.append(response); };
    }

    std::shared_ptr<KPImageRequest> thumbnail() { return KPImageRequest::imageRequestWithURL(url, collect(), 320); }

    KPImageResponse load(const std::shared_ptr<KPImageRequest>& request)
    {
        // Earlier responses are dropped so that the wait ends with this request's own. If none
        // comes, the check fails and value(0) gives an empty response instead of reading past the
        // end.
        responses.clear();
        images->executeImageRequest(request);
        EXPECT_TRUE(waitUntil([&] { return !responses.isEmpty(); }));
        return responses.value(0);
    }

    /// For each transform: "c" from the cache, "m" made, "-" without an image.
    static QString origins(const KPImageResponse& response)
    {
        QString result;
        for (const auto& transformed : response.imageTransformResponses)
            result += transformed.image.isNull() ? '-' : transformed.isFromCache ? 'c' : 'm';
        return result;
    }

    qsizetype downloads() const { return server.requests("/photo").size(); }
    KPImageDiskCache& imageFiles() const { return images->imageCache()->diskCache(); }

    const Url url = server.url("/photo");
    const QString fullKey = url.toString() + ".identity";
    // The size is part of the key, written with six decimals, so thumbnails of other sizes get
    // files of their own.
    const QString thumbnailKey = url.toString() + ".KPImageMaximumSizeTransform.320.000000";
    const std::shared_ptr<KPImageManager> images = make<KPImageManager>(manager);
    QList<KPImageResponse> responses;
};

TEST_F(Images, AThumbnailIsDownloadedOnceAndThenServedFromDisk)
{
    images->executeImageRequest(thumbnail());
    // The second request starts before the first is answered and must join its download; the count
    // below stays at 1.
    images->executeImageRequest(thumbnail());
    ASSERT_TRUE(waitUntil([&] { return responses.size() == 2; }));
    EXPECT_EQ(origins(responses[1]), "mm");
    EXPECT_EQ(responses[0].image.size(), kThumbnailSize);
    EXPECT_EQ(responses[0].images[0].size(), kFullSize);

    const KPImageResponse cached = load(thumbnail());
    // The cached thumbnail is enough, so the full picture is not even loaded and its place stays
    // empty.
    EXPECT_EQ(origins(cached), "-c");
    EXPECT_EQ(cached.image.size(), kThumbnailSize);
    EXPECT_EQ(downloads(), 1);
    EXPECT_TRUE(files::read(imageFiles().diskPathForKey(thumbnailKey))->startsWith("\x89PNG"));
    EXPECT_FALSE(images->imageCache()->memoryCache().hasObjectForKey(thumbnailKey));
    // The photo is kept by the image cache and not a second time by the HTTP response cache.
    EXPECT_FALSE(isStored("/photo"));
}

TEST_F(Images, APartlyCachedRequestGetsEveryImage)
{
    images->setDefaultCachePolicy({.expiration = 1h});
    load(thumbnail());
    clock::advance(2h);
    const KPImageResponse remade = load(thumbnail());
    // After two hours the thumbnail has expired, but the full picture has not, as the default
    // policy set here does not govern it. The thumbnail is made from it without a download.
    EXPECT_EQ(origins(remade), "cm");
    EXPECT_EQ(remade.image.size(), kThumbnailSize);
    EXPECT_EQ(downloads(), 1);

    imageFiles().removeObjectForKey(fullKey);
    const auto both = thumbnail();
    // With the full picture required, the cached thumbnail no longer suffices. Its file was just
    // removed, so it is downloaded again while the thumbnail still comes from the cache.
    both->primaryTransformOption = KPImageRequest::PrimaryTransformOption::Required;
    EXPECT_EQ(origins(load(both)), "mc");
    EXPECT_EQ(downloads(), 2);
}

TEST_F(Images, DamagedFilesAreMisses)
{
    load(thumbnail());
    // Forty bytes leave a file that exists and still starts like an image, so finding it is not
    // enough: it must also decode.
    for (const QString& key : {fullKey, thumbnailKey})
        ASSERT_TRUE(QFile::resize(imageFiles().diskPathForKey(key), 40));
    EXPECT_EQ(origins(load(thumbnail())), "mm");
}

TEST_F(Images, AFailedDownloadFallsBackOnExpiredBytesOrFailsEveryTransform)
{
    load(thumbnail());
    clock::advance(8 * 24h);
    server.setFault("/photo", {.status = 500});
    // Both files have expired after eight days and the server fails, so the old bytes of the full
    // picture are used to make both images again.
    EXPECT_EQ(origins(load(thumbnail())), "mm");

    // With the files gone there is nothing to fall back on, and the failures below reach the
    // caller.
    images->clearCacheForAvailability(KPImageCacheAvailabilityDisk);
    // The three failures are told apart by domain: the server's error status, an empty body, and a
    // body that is not an image.
    const std::vector<std::pair<newsroom::Fault, QString>> failures = {{{.status = 500}, http::kErrorDomain},
        {{.body = ""}, "KPImageManagerErrorDomain"}, {{.body = "no image"}, "KPImageManagerDomain"}};
    for (const auto& [fault, domain] : failures) {
        server.setFault("/photo", fault);
        const KPImageResponse response = load(thumbnail());
        ASSERT_EQ(origins(response), "--");
        // The thumbnail depends on the full picture, so it must carry the error of the download
        // too and not just lack an image.
        EXPECT_EQ(response.imageTransformResponses[1].error.value_or(Error()).domain, domain);
    }
    EXPECT_EQ(imageFiles().currentDiskUsage(), 0);
}

TEST_F(Images, AFailingTransformLeavesTheOthersAndMemoryKeepsWhatItsPolicySays)
{
    const auto failing = KPImageTransformRequest::transformRequestWithTransform(
        KPImageTransform::transformWithBlock([](const QByteArray&) { return std::nullopt; }, "failing"));
    // A maximum above the photo's own size leaves it at 1280 by 960; nothing is enlarged.
    const auto large = KPImageTransformRequest::transformRequestWithTransform(
        KPImageTransform::transformWithMaximumSize(5000), {{.availability = KPImageCacheAvailabilityMemory}});
    const auto request = KPImageRequest::imageRequestWithURL(url, collect(), {failing, large});

    const KPImageResponse response = load(request);
    EXPECT_EQ(origins(response), "m-m");
    EXPECT_EQ(response.image.size(), kFullSize);
    // The large image was kept in memory only, yet it is found again. The failed transform left
    // nothing behind and fails once more.
    EXPECT_EQ(origins(load(request)), "c-c");
    EXPECT_FALSE(imageFiles().hasObjectForKey(large->cacheKey));

    request->removeTransformRequest(request->primaryTransform());
    // Without its primary transform a request cannot be run, and no handle is returned.
    EXPECT_FALSE(images->executeImageRequest(request));
}

TEST_F(Images, ACancelledRequestNeverCompletes)
{
    // Only the first request stalls, so that the load at the end of the test can be answered.
    server.setFault("/photo", {.stall = true, .times = 1});
    const auto handle = images->executeImageRequest(thumbnail());
    // Cancelling waits until the server has the request, so that a transfer under way is cut off
    // and not one that never began.
    ASSERT_TRUE(server.waitForRequests("/photo"));
    handle->cancel();
    // A completion that slipped through would need some time to arrive, so the check comes after a
    // pause.
    settle();
    EXPECT_TRUE(responses.isEmpty());
    EXPECT_EQ(origins(load(thumbnail())), "mm");
}

} // namespace
} // namespace vzt::test
