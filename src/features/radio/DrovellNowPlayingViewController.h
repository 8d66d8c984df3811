#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/ViewController.h"

namespace vzt {

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
} // namespace ui

/// What the radio plays, with play or pause and skip: a whole panel in the menu's Radio tab, or a strip in a cell of
/// the live tray. It follows the radio adapter's notifications.
class DrovellNowPlayingViewController : public ui::ViewController {
public:
    enum class Form { Menu, Cell };

    explicit DrovellNowPlayingViewController(Form form);
    Form form() const { return m_form; }
    const std::shared_ptr<ui::Button>& playPauseButton() const { return m_playPauseButton; }

    /// "(m:ss/m:ss)", whole seconds.
    static QString progressText(double elapsed, double duration);
    /// "m:ss".
    static QString timeText(double seconds);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    class Layout;

    void commonInit();
    void updateTrack();
    void updateArtwork();
    void updateProgress();
    void updateControls();
    void playPauseTapped();
    void skipTapped();

    const Form m_form;
    std::shared_ptr<ui::View> m_artworkFrame;
    std::shared_ptr<ui::ImageView> m_artwork;
    std::shared_ptr<ui::Label> m_stationLabel;
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::Label> m_artistLabel;
    std::shared_ptr<ui::Label> m_statusLabel;
    std::shared_ptr<ui::View> m_progressTrack;
    std::shared_ptr<ui::View> m_progressFill;
    std::shared_ptr<ui::Label> m_elapsedLabel;
    std::shared_ptr<ui::Label> m_durationLabel;
    std::shared_ptr<ui::Button> m_playPauseButton;
    std::shared_ptr<ui::Button> m_skipButton;
    std::shared_ptr<ui::ActivityIndicatorView> m_spinner;
    double m_fraction = 0;
    /// The cache key of the picture shown; none before the first.
    std::optional<qint64> m_shownArtwork;
    std::vector<Subscription> m_observations;
};

} // namespace vzt
