#pragma once

#include "features/live/LiveDelegates.h"
#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class Button;
class Image;
} // namespace ui

/// What lies over a full-screen live picture: a route button when another output can be chosen, and the button that
/// leaves full screen. A tap anywhere else dismisses them.
class VZTPersistentLiveFullScreenVideoControls : public ui::View {
public:
    std::shared_ptr<VZTPersistentLiveFullScreenVideoControlsProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VZTPersistentLiveFullScreenVideoControlsProtocol> delegate)
    {
        m_delegate = std::move(delegate);
    }

    const std::shared_ptr<ui::Button>& minimizeButton() const { return m_minimizeButton; }
    const std::shared_ptr<ui::Button>& airplayButton() const { return m_airplayButton; }
    const std::shared_ptr<ui::Button>& chromecastButton() const { return m_chromecastButton; }
    bool isChromecastAvailable() const { return m_isChromecastAvailable; }
    bool isAirPlayAvailable() const { return m_airPlayAvailable; }
    void routeButtonAlphaDidChange(qreal alpha);

    void minimizeButtonTapped();
    void airplayButtonTapped();

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void setupAirplay();

    std::shared_ptr<ui::View> m_backgroundView;
    std::shared_ptr<ui::Button> m_minimizeButton;
    std::shared_ptr<ui::Button> m_chromecastButton;
    std::shared_ptr<ui::Button> m_airplayButton;
    std::weak_ptr<VZTPersistentLiveFullScreenVideoControlsProtocol> m_delegate;
    bool m_isChromecastAvailable = false;
    bool m_airPlayAvailable = false;
};

} // namespace vzt
