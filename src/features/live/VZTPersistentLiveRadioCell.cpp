#include "features/live/VZTPersistentLiveRadioCell.h"

#include "features/live/VZTPersistentLiveVideoCell.h"
#include "kit/screens/RadioControl.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

namespace vzt {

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
    // Pausing by the radio's own button, a video that takes the sound or the desktop's keys.
    m_playState = notifications().observe(
        kDrovellUtilUpdatedPlayState, guarded(this, [this](const Notification&) { updatePlayingHint(); }));
}

void VZTPersistentLiveRadioCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    const QRectF area = contentView()->bounds();
    m_placeholderIcon->setCenter({area.center().x(), area.center().y() - 12});
    m_placeholderLabel->setFrame({0, m_placeholderIcon->maxY() + 4, area.width(), 20});
    if (m_drovellViewController)
        m_drovellViewController->view()->setFrame(bounds());
}

void VZTPersistentLiveRadioCell::configureRadioCell()
{
    prepareForReuse();
    m_drovellViewController = radioControl().makeNowPlayingCellController();
    m_placeholderLabel->setHidden(m_drovellViewController != nullptr);
    m_placeholderIcon->setHidden(m_drovellViewController != nullptr);
    if (!m_drovellViewController)
        return;
    const auto view = m_drovellViewController->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(ui::FlexibleSize);
    addSubview(view);
}

void VZTPersistentLiveRadioCell::configureForChosen(bool chosen)
{
    m_chosen = chosen;
    updatePlayingHint();
}

void VZTPersistentLiveRadioCell::updatePlayingHint()
{
    const bool plays = m_chosen && radioControl().isPlaying();
    setAccessibilityHint(plays ? VZTPersistentLiveVideoCell::kPlayingHint : QString());
}

bool VZTPersistentLiveRadioCell::accessibilityActivate()
{
    const auto delegate = m_cellDelegate.lock();
    return (delegate && delegate->chooseEntryOfCell(*this)) || VZTCollectionViewCell::accessibilityActivate();
}

void VZTPersistentLiveRadioCell::prepareForReuse()
{
    VZTCollectionViewCell::prepareForReuse();
    if (const auto controller = std::exchange(m_drovellViewController, nullptr))
        controller->view()->removeFromSuperview();
    m_placeholderLabel->setHidden(false);
    m_placeholderIcon->setHidden(false);
    configureForChosen(false);
}

} // namespace vzt
