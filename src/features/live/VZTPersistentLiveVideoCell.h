#pragma once

#include "features/live/LiveDelegates.h"
#include "kit/widgets/VZTCollectionViewCell.h"

namespace vzt {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui
class VZTVerticallyAlignedLabel;

/// One live stream in the tray: its picture or thumbnail on the left, its badge and title beside it. A tap on the
/// playing entry shows the speaker, route and full-screen buttons over the picture.
class VZTPersistentLiveVideoCell : public VZTCollectionViewCell {
public:
    /// The cell's own extent in the tray.
    static constexpr qreal kHeight = 100;
    /// What readers hear after the texts of the tray's entry that plays.
    static inline const QString kPlayingHint = QStringLiteral("Playing");

    /// Width of the screen less 40, by the cell's height.
    static QSizeF size();
    /// The bounds of the area that carries the picture.
    static QRectF videoContainerFrame();

    void setupWithItemModel(const std::shared_ptr<VZTItemModel>& item);
    void configureForPlaying();
    void configureForStopped();

    const std::shared_ptr<ui::View>& videoContainer() const { return m_videoContainer; }
    const std::shared_ptr<ui::View>& controlsOverlayView() const { return m_controlsOverlayView; }
    const std::shared_ptr<ui::ImageView>& thumbnailImageView() const { return m_thumbnailImageView; }
    const std::shared_ptr<ui::Label>& label() const { return m_label; }
    const std::shared_ptr<ui::View>& labelBackgroundView() const { return m_labelBackgroundView; }
    const std::shared_ptr<ui::Button>& speakerButton() const { return m_speakerButton; }
    const std::shared_ptr<ui::Button>& fullscreenButton() const { return m_fullscreenButton; }
    const std::shared_ptr<ui::Button>& airPlayButton() const { return m_airPlayButton; }
    QString descriptionText() const;

    std::shared_ptr<VZTPersistentLiveVideoCellDelegate> cellDelegate() const { return m_cellDelegate.lock(); }
    void setCellDelegate(std::weak_ptr<VZTPersistentLiveVideoCellDelegate> delegate)
    {
        m_cellDelegate = std::move(delegate);
    }

    bool isAirPlayAvailable() const { return m_airPlayAvailable; }
    /// The route button is shown fully (alpha 1) only while another output can be chosen.
    void routeButtonAlphaDidChange(qreal alpha);

    void audioButtonTapped();
    void fullScreenButtonTapped();
    void airplayButtonTapped();
    void prepareForReuse() override;
    bool accessibilityActivate() override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> m_videoContainer;
    std::shared_ptr<ui::View> m_controlsOverlayView;
    std::shared_ptr<VZTVerticallyAlignedLabel> m_descriptionLabel;
    std::shared_ptr<ui::View> m_labelBackgroundView;
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::ImageView> m_thumbnailImageView;
    std::shared_ptr<ui::Button> m_speakerButton;
    std::shared_ptr<ui::Button> m_fullscreenButton;
    std::shared_ptr<ui::Button> m_airPlayButton;
    std::weak_ptr<VZTPersistentLiveVideoCellDelegate> m_cellDelegate;
    bool m_airPlayAvailable = false;
};

} // namespace vzt
