#pragma once

#include "features/sections/SectionDelegates.h"
#include "kit/screens/ScreenInterfaces.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt {

class VZTAsyncImageView;
class VZTChannel;
class VZTMiniGalleryView;

class VZTMiniGalleryViewDelegate {
public:
    virtual ~VZTMiniGalleryViewDelegate() = default;

    /// The photos are the gallery's full-size ones, one for each thumbnail.
    virtual void miniGalleryViewDidTapOnPhotoIndex(VZTMiniGalleryView& strip, int index, const VZTPhotoList& photos,
        const std::shared_ptr<ui::ImageView>& photoImageView)
        = 0;
};

/// A gallery's thumbnails, side by side at one height. A thumbnail gets its view when it comes near the visible part.
class VZTMiniGalleryView : public ui::ScrollView, public PhotoStrip {
public:
    explicit VZTMiniGalleryView(int height);

    void setTapDelegate(std::weak_ptr<VZTMiniGalleryViewDelegate> delegate) { m_tapDelegate = std::move(delegate); }

    /// Empties the strip, and fills it from the gallery's feed: at once when that has been seen before. After a
    /// failure it stays empty.
    const QString& photoGalleryUrl() const { return m_photoGalleryUrl; }
    void setPhotoGalleryUrl(const QString& url);
    /// Null until the gallery has loaded.
    std::shared_ptr<VZTGeneralAnalyticsContext> analyticsContext() const;
    /// The thumbnails' pictures.
    VZTPhotoList images() const;
    void setImages(const VZTPhotoList& images);

    void reloadImagesIfNecessary() override;
    QRectF rectForImageWithCaption(const QString& caption) override;
    std::shared_ptr<ui::ImageView> imageViewForImageWithCaption(const QString& caption) override;
    /// A press by keys has no point on the strip: it opens the gallery from its first photo, as the row's own entry
    /// does. False while the strip has no photos.
    bool accessibilityActivate() override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    struct Gallery;
    struct Thumbnail {
        QRectF frame;
        std::shared_ptr<VZTStoryImage> image;
        std::shared_ptr<VZTAsyncImageView> view;
    };

    static QHash<QString, std::shared_ptr<Gallery>>& galleryCache();
    void loadAndShowPhotoGalleryAtURL(const QString& url);
    void extractImagesForChannel(const VZTChannel& channel, Gallery& gallery) const;
    void showGallery(std::shared_ptr<Gallery> gallery);
    void makeView(Thumbnail& thumbnail);
    void dropViewsAfterMemoryWarning();
    void tap(const QPointF& point);
    void openPhoto(const Thumbnail& thumbnail);

    const int m_height;
    std::weak_ptr<VZTMiniGalleryViewDelegate> m_tapDelegate;
    QString m_photoGalleryUrl;
    std::shared_ptr<Gallery> m_gallery;
    std::vector<Thumbnail> m_thumbnails;
    Subscription m_memoryWarning;
};

} // namespace vzt
