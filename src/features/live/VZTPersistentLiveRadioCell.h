#pragma once

#include "features/live/LiveDelegates.h"
#include "kit/widgets/VZTCollectionViewCell.h"

namespace vzt {

namespace ui {
class Button;
class ImageView;
class Label;
class ViewController;
} // namespace ui

/// The radio's entry at the end of the tray: the radio's now-playing screen in the form that fills a cell. A reader by
/// keys finds a speaker button over its picture on the way to it, which leaves only the strip, as a drag up does.
class VZTPersistentLiveRadioCell : public VZTCollectionViewCell {
public:
    /// Builds a fresh now-playing screen each time.
    void configureRadioCell();
    void prepareForReuse() override;
    /// Whether the radio is the entry that the tray plays. Readers hear it as playing while the radio truly plays.
    void configureForChosen(bool chosen);
    bool accessibilityActivate() override;
    void audioButtonTapped();

    const std::shared_ptr<ui::Button>& speakerButton() const { return m_speakerButton; }
    const std::shared_ptr<ui::ViewController>& drovellViewController() const { return m_drovellViewController; }
    void setCellDelegate(std::weak_ptr<VZTPersistentLiveVideoCellDelegate> delegate)
    {
        m_cellDelegate = std::move(delegate);
    }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void updatePlayingHint();

    bool m_chosen = false;
    Subscription m_playState;
    std::shared_ptr<ui::ViewController> m_drovellViewController;
    /// Names the entry while the radio offers no screen of its own.
    std::shared_ptr<ui::Label> m_placeholderLabel;
    std::shared_ptr<ui::ImageView> m_placeholderIcon;
    /// Shown only while the keyboard is on it.
    std::shared_ptr<ui::View> m_controlsOverlayView;
    std::shared_ptr<ui::Button> m_speakerButton;
    std::weak_ptr<VZTPersistentLiveVideoCellDelegate> m_cellDelegate;
};

} // namespace vzt
