/*
 * Shows one stream of the tray: a picture area under a thumbnail, a badge and title beside it, and
 * a row of buttons over the picture. setupWithItemModel fills in the content, while
 * configureForPlaying and configureForStopped swap between moving picture and thumbnail and give
 * or withdraw the keyboard's way to the buttons. The speaker and full-screen buttons call the
 * weakly held delegate and then hide the overlay. The route button joins the row only after
 * routeButtonAlphaDidChange reports full opacity, which triggers a new layout.
 */
#include "features/live/VZTPersistentLiveVideoCell.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTItemModel.h"
#include "content/model/VZTItemTypeModel.h"
#include "content/model/VZTVideo.h"
#include "content/text/Strings.h"
#include "kit/theme/Artwork.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "kit/widgets/VZTVerticallyAlignedLabel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {

namespace {

constexpr qreal kScreenMargin = 40;
/// The picture keeps the shape of the stream.
constexpr QRectF kVideoFrame{0, 0, 178, VZTPersistentLiveVideoCell::kHeight};
// For a QRectF, right() is x plus width, so the text column starts at 178 + 10 = 188.
constexpr qreal kTextLeft = kVideoFrame.right() + 10;
constexpr qreal kTextRightMargin = 8;
constexpr QRectF kBadgeFrame{kTextLeft, 10, 40, 16};
constexpr qreal kBadgeTextPadding = 6;
// The badge ends at 10 + 16 = 26, so the title starts at 32.
constexpr qreal kTitleTop = kBadgeFrame.bottom() + 6;
constexpr QSizeF kButtonSize{36, 36};

std::shared_ptr<ui::Button> addOverlayButton(ui::View& overlay, const QString& image, const QString& name)
{
    const auto button = overlay.add<ui::Button>(QRectF({}, kButtonSize));
    button->setImage(ui::Image::named(image));
    // The pressed image is looked up by suffix, for instance btn_maximizeVideoSelected for
    // btn_maximizeVideo. When that lookup gives a null image, no separate highlighted image is
    // set.
    if (const auto pressed = ui::Image::named(image + "Selected"); !pressed.isNull())
        button->setImage(pressed, ui::ControlState::Highlighted);
    button->setAccessibilityLabel(name);
    return button;
}

} // namespace

QSizeF VZTPersistentLiveVideoCell::size()
{
    // On a screen 375 wide this gives 335 by 100.
    return {ui::screen::width() - kScreenMargin, kHeight};
}

QRectF VZTPersistentLiveVideoCell::videoContainerFrame()
{
    return QRectF({}, kVideoFrame.size());
}

void VZTPersistentLiveVideoCell::setUp()
{
    VZTCollectionViewCell::setUp();
    contentView()->setBackgroundColor(colors::charcoal());

    m_videoContainer = contentView()->add(kVideoFrame);
    m_videoContainer->setBackgroundColor(Qt::black);
    m_videoContainer->setClipsToBounds(true);

    // Shares the frame of the video container and is added after it, so it covers the picture
    // until configureForPlaying hides it.
    m_thumbnailImageView = contentView()->add<ui::ImageView>(kVideoFrame);
    m_thumbnailImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_thumbnailImageView->setClipsToBounds(true);

    m_labelBackgroundView = contentView()->add(kBadgeFrame);
    m_labelBackgroundView->setCornerRadius(2);
    m_label = m_labelBackgroundView->add<ui::Label>(QRectF({}, kBadgeFrame.size()));
    m_label->setFont(fonts::liveLabel());
    m_label->setTextColor(Qt::white);
    m_label->setTextAlignment(ui::TextAlignment::Center);

    m_descriptionLabel = contentView()->add<VZTVerticallyAlignedLabel>();
    m_descriptionLabel->setVerticalAlignment(VZTVerticallyAlignedLabel::VerticalAlignment::Top);
    m_descriptionLabel->setNumberOfLines(4);
    m_descriptionLabel->setTextColor(Qt::white);

    // Added after the container and the thumbnail, so that the buttons lie over both.
    m_controlsOverlayView = contentView()->add(kVideoFrame);
    m_controlsOverlayView->setBackgroundColor(colors::withWhite(0, 0.55));
    m_controlsOverlayView->setHidden(true);
    m_speakerButton = addOverlayButton(*m_controlsOverlayView, "btn_liveAudioOnly", "Listen only");
    m_speakerButton->onTap(guarded(this, [this] { audioButtonTapped(); }));
    m_fullscreenButton = addOverlayButton(*m_controlsOverlayView, "btn_maximizeVideo", "Full screen");
    m_fullscreenButton->onTap(guarded(this, [this] { fullScreenButtonTapped(); }));
    m_airPlayButton
        = addOverlayButton(*m_controlsOverlayView, "fullscreen_airplay_available", "Play on another device");
    m_airPlayButton->setImage(ui::Image::named("fullscreen_airplay_active"), ui::ControlState::Selected);
    m_airPlayButton->onTap(guarded(this, [this] { airplayButtonTapped(); }));
    m_airPlayButton->setAlpha(0);
}

void VZTPersistentLiveVideoCell::layoutSubviews()
{
    VZTCollectionViewCell::layoutSubviews();
    // In a cell of 335 by 100 the title gets 335 - 188 - 8 = 139 in width and 100 - 32 = 68 in
    // height.
    m_descriptionLabel->setFrame({kTextLeft, kTitleTop, width() - kTextLeft - kTextRightMargin, height() - kTitleTop});

    // The buttons share the row out in equal gaps.
    const auto& overlay = *m_controlsOverlayView;
    const qreal y = (overlay.height() - m_fullscreenButton->height()) / 2;
    const qreal speakerWidth = m_speakerButton->width();
    m_airPlayButton->setHidden(!m_airPlayAvailable);
    if (!m_airPlayAvailable) {
        // Two buttons leave three gaps: (178 - 36 - 36) / 3 is about 35.3, which puts the speaker
        // at 35.3 and full screen at about 106.7.
        const qreal gap = (overlay.width() - m_fullscreenButton->width() - speakerWidth) / 3;
        m_speakerButton->setOrigin({gap, y});
        m_fullscreenButton->setOrigin({m_speakerButton->maxX() + gap, y});
        return;
    }
    // Three buttons leave four gaps: (178 - 2 * 36 - 36) / 4 = 17.5, so they start at 17.5, 71 and
    // 124.5. The sum relies on the three being equally wide, which holds because
    // routeButtonAlphaDidChange gives the route button the speaker's size.
    const qreal gap = (overlay.width() - 2 * speakerWidth - m_airPlayButton->width()) / 4;
    m_speakerButton->setOrigin({gap, y});
    m_airPlayButton->setFrame({m_speakerButton->maxX() + gap, y, speakerWidth, m_speakerButton->height()});
    m_fullscreenButton->setOrigin({m_airPlayButton->maxX() + gap, y});
}

void VZTPersistentLiveVideoCell::setupWithItemModel(const std::shared_ptr<VZTItemModel>& item)
{
    // Without an item the cell keeps what it showed before.
    if (!item)
        return;
    ui::ParagraphStyle style;
    style.lineSpacing = 1;
    style.lineBreakMode = ui::LineBreakMode::TruncatingTail;
    m_descriptionLabel->setAttributedText(ui::AttributedString(
        item->title(), {.font = fonts::persistentLiveVideoDescriptionFont(), .paragraphStyle = style}));

    const auto& videos = item->videos();
    // Only the first video supplies the thumbnail. An empty list and a null first entry are both
    // caught here, before anything is dereferenced.
    const QString thumbnail = cleanedText(videos.empty() || !videos.front() ? QString() : videos.front()->thumbnail());
    remote_image::load(*m_thumbnailImageView, thumbnail,
        {.placeholder = ui::Image::named(kVZTDefaultImage), .coverSize = kVideoFrame.size()});

    const bool isLinear = item->contentType() == VZTContentTypeLiveLinearVideoIdentifier;
    m_label->setText(isLinear ? "NOW" : "LIVE");
    m_labelBackgroundView->setBackgroundColor(isLinear ? colors::linearLiveLabel() : colors::liveLabel());
    // The text must be set before it is measured. A text 27.3 wide is rounded up to 28 and gets 6
    // on each side, which makes a badge of 40.
    const qreal badgeWidth = std::ceil(m_label->sizeThatFits({}).width()) + 2 * kBadgeTextPadding;
    m_labelBackgroundView->setWidth(badgeWidth);
    // The label takes the full width of the badge, so its centred text stays in the middle when
    // the badge grows or shrinks.
    m_label->setFrame({0, 0, badgeWidth, kBadgeFrame.height()});
}

QString VZTPersistentLiveVideoCell::descriptionText() const
{
    return m_descriptionLabel->text();
}

void VZTPersistentLiveVideoCell::configureForPlaying()
{
    // Uncovers the video container, which lies under the thumbnail in the same frame.
    m_thumbnailImageView->setHidden(true);
    // Readers hear after the entry's texts what its moving picture shows.
    setAccessibilityHint(kPlayingHint);
    // The keyboard reaches the buttons on its way to the entry, and they show while it is on them: those of the entry
    // that plays, as a tap shows only those.
    ui::keyboard::setRevealable(m_controlsOverlayView, shared(this),
        guarded(this, [this](bool revealed) { m_controlsOverlayView->setHidden(!revealed); }));
}

void VZTPersistentLiveVideoCell::configureForStopped()
{
    m_thumbnailImageView->setHidden(false);
    setAccessibilityHint({});
    // Withdraws the callback given in configureForPlaying, so the keyboard no longer reveals the
    // buttons of a stopped entry.
    ui::keyboard::setRevealable(m_controlsOverlayView, shared(this), nullptr);
}

void VZTPersistentLiveVideoCell::routeButtonAlphaDidChange(qreal alpha)
{
    // A partly faded button counts as unavailable, and a repeated value ends at the next check
    // without another layout.
    const bool available = alpha == 1;
    if (available == m_airPlayAvailable)
        return;
    m_airPlayAvailable = available;
    m_airPlayButton->setAlpha(alpha);
    // The route button takes the speaker's size whatever its image measures, which keeps the row
    // even.
    m_airPlayButton->setBounds(QRectF({}, m_speakerButton->size()));
    setNeedsLayout();
}

void VZTPersistentLiveVideoCell::audioButtonTapped()
{
    if (const auto delegate = cellDelegate())
        delegate->handleAudioButtonTap();
    // Runs after the delegate call and also when there is no delegate, so a tap on the button
    // closes the overlay in either case.
    m_controlsOverlayView->setHidden(true);
}

void VZTPersistentLiveVideoCell::fullScreenButtonTapped()
{
    if (const auto delegate = cellDelegate())
        delegate->handleFullscreenMode();
    m_controlsOverlayView->setHidden(true);
}

void VZTPersistentLiveVideoCell::airplayButtonTapped()
{
    VZTAnalyticsManager::sharedManager().trackVideoAirPlay();
}

bool VZTPersistentLiveVideoCell::accessibilityActivate()
{
    const auto delegate = cellDelegate();
    // The base class handles the activation only if no delegate takes the entry.
    return (delegate && delegate->chooseEntryOfCell(*this)) || VZTCollectionViewCell::accessibilityActivate();
}

void VZTPersistentLiveVideoCell::prepareForReuse()
{
    VZTCollectionViewCell::prepareForReuse();
    // Only the title and the overlay are reset here. Badge and thumbnail are replaced by the next
    // setupWithItemModel, and the playing state by configureForPlaying or configureForStopped.
    m_descriptionLabel->setText({});
    m_controlsOverlayView->setHidden(true);
}

} // namespace vzt
