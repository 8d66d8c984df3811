/*
 * Fills a cell with the now-playing screen that radioControl() makes, or with an icon and a label
 * when it makes none. configureRadioCell resets the cell and puts the new screen beneath the
 * controls overlay. configureForChosen then decides whether the keyboard can reveal that overlay,
 * and the spoken hint follows from the chosen state and the radio's play state together. Button
 * taps and accessibility activation go to a weakly held cell delegate.
 */
#include "features/live/VZTPersistentLiveRadioCell.h"

#include "features/live/VZTPersistentLiveVideoCell.h"
#include "kit/screens/RadioControl.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Keyboard.h"

namespace vzt {

namespace {

constexpr QSizeF kButtonSize{36, 36};

} // namespace

void VZTPersistentLiveRadioCell::setUp()
{
    VZTCollectionViewCell::setUp();
    contentView()->setBackgroundColor(colors::charcoal());
    m_placeholderLabel = contentView()->add<ui::Label>();
    m_placeholderLabel->setText("VZT Radio");
    m_placeholderLabel->setFont(fonts::persistentLiveAudioTitleFont());
    m_placeholderLabel->setTextColor(colors::withWhite(0.7));
    m_placeholderLabel->setTextAlignment(ui::TextAlignment::Center);
    m_placeholderIcon = contentView()->add<ui::ImageView>(ui::Image::named("ic_radio_selected"));
    m_placeholderIcon->setAlpha(0.7);

    // A drag up is the pointer's way to leave only the strip; the keyboard meets this button on its way to the entry
    // while the radio is the one that the tray plays, as it meets the buttons of the stream that plays.
    m_controlsOverlayView = add();
    m_controlsOverlayView->setBackgroundColor(colors::withWhite(0, 0.55));
    m_controlsOverlayView->setHidden(true);
    m_speakerButton = m_controlsOverlayView->add<ui::Button>(QRectF({}, kButtonSize));
    m_speakerButton->setImage(ui::Image::named("btn_liveAudioOnly"));
    m_speakerButton->setAccessibilityLabel("Listen only");
    m_speakerButton->onTap(guarded(this, [this] { audioButtonTapped(); }));
    // Pausing by the radio's own button, a video that takes the sound or the desktop's keys.
    m_playState = notifications().observe(
        kDrovellUtilUpdatedPlayState, guarded(this, [this](const Notification&) { updatePlayingHint(); }));
}

void VZTPersistentLiveRadioCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    const QRectF area = contentView()->bounds();
    m_placeholderIcon->setCenter({area.center().x(), area.center().y() - 12});
    // The label hangs from the icon, so the icon must be placed first. In an area 100 high with an
    // icon 24 high, the icon's centre is at 38, its bottom at 50, and the label runs from 54 to
    // 74.
    m_placeholderLabel->setFrame({0, m_placeholderIcon->maxY() + 4, area.width(), 20});
    if (m_drovellViewController)
        m_drovellViewController->view()->setFrame(bounds());
    // Over the picture at the entry's start, as on the streams.
    m_controlsOverlayView->setFrame({0, 0, height(), height()});
    // The centre is read from the overlay's bounds, so the overlay needs its frame first: in a
    // cell 100 high it is 100 by 100 and the button starts at 32.
    m_speakerButton->setCenter(m_controlsOverlayView->bounds().center());
}

void VZTPersistentLiveRadioCell::configureRadioCell()
{
    // Takes out the screen of an earlier call, so that two never lie on each other. It also resets
    // the chosen state, so configureForChosen has to be called after this method, not before.
    prepareForReuse();
    m_drovellViewController = radioControl().makeNowPlayingCellController();
    m_placeholderLabel->setHidden(m_drovellViewController != nullptr);
    m_placeholderIcon->setHidden(m_drovellViewController != nullptr);
    if (!m_drovellViewController)
        return;
    const auto view = m_drovellViewController->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(ui::FlexibleSize);
    // Goes in below the overlay, which would otherwise be covered by the screen when the keyboard
    // reveals it.
    insertSubviewBelow(view, m_controlsOverlayView.get());
}

void VZTPersistentLiveRadioCell::configureForChosen(bool chosen)
{
    m_chosen = chosen;
    // Reads m_chosen, so it must follow the assignment.
    updatePlayingHint();
    // An entry that is not chosen passes an empty callback, which leaves nothing to unhide the
    // overlay when the keyboard moves.
    ui::keyboard::setRevealable(m_controlsOverlayView, shared(this),
        chosen ? guarded(this, [this](bool revealed) { m_controlsOverlayView->setHidden(!revealed); })
               : std::function<void(bool)>());
}

void VZTPersistentLiveRadioCell::updatePlayingHint()
{
    // Both must hold: a chosen but paused radio gets no hint, and neither does a playing radio
    // whose entry is not chosen.
    const bool plays = m_chosen && radioControl().isPlaying();
    setAccessibilityHint(plays ? VZTPersistentLiveVideoCell::kPlayingHint : QString());
}

bool VZTPersistentLiveRadioCell::accessibilityActivate()
{
    const auto delegate = m_cellDelegate.lock();
    // The delegate is asked first; the base class gets its turn only when there is no delegate or
    // it returns false.
    return (delegate && delegate->chooseEntryOfCell(*this)) || VZTCollectionViewCell::accessibilityActivate();
}

void VZTPersistentLiveRadioCell::audioButtonTapped()
{
    m_controlsOverlayView->setHidden(true);
    if (const auto delegate = m_cellDelegate.lock())
        delegate->handleAudioButtonTap();
}

void VZTPersistentLiveRadioCell::prepareForReuse()
{
    VZTCollectionViewCell::prepareForReuse();
    // The member is cleared before the view is removed, while the local pointer keeps the
    // controller alive until that is done.
    if (const auto controller = std::exchange(m_drovellViewController, nullptr))
        controller->view()->removeFromSuperview();
    m_placeholderLabel->setHidden(false);
    m_placeholderIcon->setHidden(false);
    m_controlsOverlayView->setHidden(true);
    configureForChosen(false);
}

} // namespace vzt
