#include "features/live/VZTPersistentLiveRadioCell.h"

#include "kit/screens/RadioControl.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controllers/ViewController.h"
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
}

void VZTPersistentLiveRadioCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    m_placeholderLabel->setFrame(contentView()->bounds());
    if (m_drovellViewController)
        m_drovellViewController->view()->setFrame(bounds());
}

void VZTPersistentLiveRadioCell::configureRadioCell()
{
    prepareForReuse();
    m_drovellViewController = radioControl().makeNowPlayingCellController();
    m_placeholderLabel->setHidden(m_drovellViewController != nullptr);
    if (!m_drovellViewController)
        return;
    const auto view = m_drovellViewController->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(ui::FlexibleSize);
    addSubview(view);
}

void VZTPersistentLiveRadioCell::prepareForReuse()
{
    VZTCollectionViewCell::prepareForReuse();
    if (const auto controller = std::exchange(m_drovellViewController, nullptr))
        controller->view()->removeFromSuperview();
    m_placeholderLabel->setHidden(false);
}

} // namespace vzt
