#pragma once

#include "content/model/VZTStoryImage.h"
#include "platform/foundation/Object.h"

#include <vector>

namespace vzt {

namespace ui {
class NavigationController;
class ProgressOverlay;
class ViewController;
} // namespace ui
class VZTBasicSlideShowPresenter;
class VZTChannel;
class VZTGeneralAnalyticsContext;
class VZTItemModel;
struct VZTDataProviderResponse;

/// Opens one item from any screen: stories, videos and big stories in the article pager, galleries in the slide show,
/// and embedded pages in the browser. Callers set the screen, the item and the stack, and then call `present`.
class VZTItemPresenter : public Object {
public:
    explicit VZTItemPresenter(
        std::shared_ptr<Object> item = nullptr, std::weak_ptr<ui::ViewController> controller = {});

    static VZTItemPresenter& sharedPresenter() { return sharedInstanceOf<VZTItemPresenter>(); }

    /// A `VZTItemModel`, or the `VZTChannel` of a gallery or of a big story.
    const std::shared_ptr<Object>& item() const { return m_item; }
    void setItem(std::shared_ptr<Object> item) { m_item = std::move(item); }
    std::shared_ptr<ui::ViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(std::weak_ptr<ui::ViewController> controller) { m_viewController = std::move(controller); }
    /// The stack to push on. With null the pager opens modally, and its new stack is then kept here for as long as it
    /// is on screen: once closed, it and the story in it are gone.
    std::shared_ptr<ui::NavigationController> navController() const { return m_navController.lock(); }
    void setNavController(std::shared_ptr<ui::NavigationController> stack) { m_navController = std::move(stack); }
    /// What a slide show reports, unless its channel has a context of its own.
    const std::shared_ptr<VZTGeneralAnalyticsContext>& analyticsContext() const { return m_analyticsContext; }
    void setAnalyticsContext(std::shared_ptr<VZTGeneralAnalyticsContext> context) { m_analyticsContext = context; }

    // Both flags hold for the next `present` only.
    bool hasShareBeenRequestedViaRemoteNotification() const { return m_flags.share; }
    void setHasShareBeenRequestedViaRemoteNotification(bool requested) { m_flags.share = requested; }
    bool isFromHandoff() const { return m_flags.handoff; }
    void setIsFromHandoff(bool isFromHandoff) { m_flags.handoff = isFromHandoff; }

    /// Of the gallery last shown.
    const std::vector<std::shared_ptr<VZTStoryImage>>& photos() const { return m_photos; }

    void present();
    /// Dismisses what the screen's stack presents.
    void dismiss();

    /// On the present screen; null without one.
    std::shared_ptr<ui::ProgressOverlay> progressHUD();
    void showProgressHUDWithMessage(const QString& message);
    void hideProgressHUD(bool animated);

private:
    struct Flags {
        bool share = false;
        bool handoff = false;
    };

    void showArticlePager(const std::shared_ptr<VZTItemModel>& item, Flags flags);
    void presentModally(
        const std::shared_ptr<ui::ViewController>& pager, const std::shared_ptr<ui::ViewController>& from);
    void fetchGallery(const VZTItemModel& item, Flags flags);
    void galleryDidLoad(const VZTDataProviderResponse& response, Flags flags);
    void extractAndShowPhotoBrowser(const VZTChannel& gallery, Flags flags);
    void showBrowser(Flags flags);
    void showWebPage(const VZTItemModel& item);

    std::shared_ptr<Object> m_item;
    std::weak_ptr<ui::ViewController> m_viewController;
    std::weak_ptr<ui::NavigationController> m_navController;
    std::shared_ptr<VZTGeneralAnalyticsContext> m_analyticsContext;
    std::vector<std::shared_ptr<VZTStoryImage>> m_photos;
    std::shared_ptr<ui::ProgressOverlay> m_progressHUD;
    std::shared_ptr<VZTBasicSlideShowPresenter> m_slideshowPresenter;
    Flags m_flags;
};

} // namespace vzt
