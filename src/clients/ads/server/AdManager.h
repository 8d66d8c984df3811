#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Url.h"

namespace vzt::ui {
class ViewController;
}

namespace vzt::ads {

class AdContext;

/// The way to the ad server for banners and pre-rolls. Without a server URL its requests complete with no ads.
class AdManager : public Object {
public:
    int networkId() const { return m_networkId; }
    void setNetworkId(int id) { m_networkId = id; }
    const Url& serverUrl() const { return m_serverUrl; }
    void setServerUrl(const Url& url) { m_serverUrl = url; }

    /// Presents the page of a tapped ad. Without one, the key window's frontmost controller does.
    std::shared_ptr<ui::ViewController> currentViewController() const { return m_viewController.lock(); }
    void setCurrentViewController(std::weak_ptr<ui::ViewController> controller) { m_viewController = controller; }

    std::shared_ptr<AdContext> newContext();

private:
    int m_networkId = 0;
    Url m_serverUrl;
    std::weak_ptr<ui::ViewController> m_viewController;
};

} // namespace vzt::ads
