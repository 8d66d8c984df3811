#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/core/View.h"
#include "platform/ui/images/Image.h"

namespace vzt::ui {

/// Shows an image by the view's content mode, or a series of them. It takes no touches at first.
class ImageView : public View {
public:
    explicit ImageView(const QRectF& frame = {});
    /// At the image's size.
    explicit ImageView(const Image& image, const Image& highlightedImage = {});
    ~ImageView() override;

    const Image& image() const { return m_image; }
    virtual void setImage(const Image& image);
    /// For an image that can be had again, such as a download: once the view has been out of every window for a turn of
    /// the main loop it lets go of the image, and calls `restore` when it is in a window again. A covered screen so
    /// holds no pictures. Giving the view another image ends it. A view that is out of every window then lets go the
    /// same way, unless neither it nor any view above it has ever been in one: that screen is still being built.
    ///
    /// At a memory warning, those that do not show (hidden, transparent, clipped away or off the screen) let go too,
    /// and call `restore` once they show.
    ///
    /// What `restore` shows at once (a placeholder) does not count as the picture: the view waits for it until it is
    /// given another image or restorer after that.
    void setImageRestorer(std::function<void(ImageView&)> restore);
    /// For loaders: a picture is on its way to the view, or no longer is.
    void setLoadingPicture(bool loading);
    bool isLoadingPicture() const { return m_isLoadingPicture; }
    /// Which views a wait for pictures takes in: those whose pictures come back after the view let go of them, and
    /// perhaps also those with a picture on its way.
    enum class AwaitedPictures { Returning, ReturningOrLoading };
    /// Calls `then` on the main thread once the views within `root` that wait for their pictures have them (or are no
    /// longer loading them), or after `limit`; at once when none waits.
    static void afterPicturesReturn(const View& root, Seconds limit, std::function<void()> then,
        AwaitedPictures awaited = AwaitedPictures::Returning);
    const Image& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return m_isHighlighted; }
    void setHighlighted(bool highlighted);

    const std::vector<Image>& animationImages() const { return m_animationImages; }
    void setAnimationImages(std::vector<Image> images);
    /// Of one run. 0 stands for 30 images a second.
    Seconds animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(Seconds duration) { m_animationDuration = duration; }
    /// 0 repeats for ever. After the last run the view shows its image again.
    int animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(int count) { m_animationRepeatCount = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimatingImages() const { return m_animationStart.has_value(); }

    QSizeF sizeThatFits(const QSizeF& limit) const override { return m_image.size(); }
    QSizeF intrinsicContentSize() const override { return m_image ? m_image.size() : View::intrinsicContentSize(); }

protected:
    void setUp() override;
    void didMoveToWindow() override;
    void tintColorDidChange() override { showImage(); }

private:
    Seconds frameDuration() const;
    /// Ends the animation when its time is up.
    const Image& currentImage();
    void showImage();
    void updateTimer();

    Image m_image;
    Image m_highlightedImage;
    Image m_shownImage;
    QColor m_shownTint;
    std::vector<Image> m_animationImages;
    Seconds m_animationDuration{};
    int m_animationRepeatCount = 0;
    std::optional<Seconds> m_animationStart;
    Timer m_timer;
    void discardImageOutOfWindows();
    void discardImage();
    void restoreImage();
    void forgetWaiting();
    void pictureArrived();
    /// Some of its bounds lie on the screen, neither hidden nor clipped away. Views in front are not looked at.
    bool isOnScreen() const;
    static void discardImagesOffScreen();
    static void restoreImagesOnScreen();

    std::function<void(ImageView&)> m_restore;
    bool m_isDiscarded = false;
    bool m_isAwaitingPicture = false;
    bool m_isLoadingPicture = false;
    bool m_isHighlighted = false;
};

} // namespace vzt::ui
