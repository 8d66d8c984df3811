#pragma once

#include "features/video/captions/VZTVideoCaption.h"
#include "platform/foundation/Timer.h"
#include "platform/media/MoviePlayer.h"

namespace vzt {

namespace http {
class Connection;
struct Result;
} // namespace http
namespace ui {
class Label;
}

/// A movie player that can lay captions over the foot of its picture. The switch holds for all its videos.
class VZTCaptionedMoviePlayer : public media::MoviePlayer {
public:
    ~VZTCaptionedMoviePlayer() override;

    /// Drops the present captions and loads others. The completion hears whether there are any, unless another file
    /// was opened meanwhile.
    void openTTMLCaptionFileAtURL(const QString& address, std::function<void(bool found)> completion = {});
    const std::vector<VZTVideoCaption>& videoCaptions() const { return m_videoCaptions; }
    bool isCaptionEnabled() const { return m_isCaptionEnabled; }
    void toggleCaptions();

protected:
    void setUp() override;

private:
    void readCaptionFile(const QString& address, const http::Result& result);
    void updateCaptionTimer();
    void searchAndShowCaption();
    void updateCaptionLabelText(const QString& text);

    std::vector<VZTVideoCaption> m_videoCaptions;
    std::shared_ptr<http::Connection> m_download;
    std::shared_ptr<ui::Label> m_captionLabel;
    Timer m_captionTimer;
    bool m_isCaptionEnabled = false;
    Subscription m_stateChange;
};

} // namespace vzt
