#pragma once

#include "platform/foundation/Object.h"

namespace vzt {

namespace ui {
class ViewController;
}
class VZTAsyncImageView;

/// Closes a slide show. The photo shrinks into the strip that it came from; without one the slide show fades out.
class VZTBasicSlideShowDismisser : public Object {
public:
    /// The photo is the one last shown, or null.
    VZTBasicSlideShowDismisser(
        std::weak_ptr<ui::ViewController> slideShow, std::shared_ptr<VZTAsyncImageView> photoImageView);

    void dismiss();

private:
    std::weak_ptr<ui::ViewController> m_viewController;
    std::shared_ptr<VZTAsyncImageView> m_photoImageView;
};

} // namespace vzt
