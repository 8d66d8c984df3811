/*
 * Shows a strip that tells what is playing live: first a spinner with a loading text, then a badge
 * with a title, and for the radio its progress as well. configureForRadio() and
 * configureForVideo() end the loading state and set the widths that the next layout uses. Two
 * notifications keep the radio's title and progress current, and both are ignored while the strip
 * stands for a video. To screen readers the strip is one button, whose label and value are put
 * together from its labels.
 */
#include "features/live/VZTPersistentLiveAudioView.h"

#include "content/model/VZTItemModel.h"
#include "content/model/VZTItemTypeModel.h"
#include "kit/screens/RadioControl.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Accessibility.h"

namespace vzt {

namespace {

constexpr qreal kMargin = 10;
constexpr qreal kBadgeHeight = 16;
constexpr qreal kSpinnerSide = 20;
constexpr QColor kRadioBadgeColor{145, 145, 170};
const QString kLoadingText = QStringLiteral("Loading Live Content ...");

// The casts drop fractions, so 65.9 seconds elapsed count as 65.
QString progressText(double elapsed, double duration)
{
    return '(' + minutesAndSeconds(qint64(elapsed)) + '/' + minutesAndSeconds(qint64(duration)) + ')';
}

} // namespace

void VZTPersistentLiveAudioView::setUp()
{
    View::setUp();
    setAccessibilityRole(ui::AccessibilityRole::Button);
    setIsAccessibilityElement(true);
    setAccessibilityHint("Escape stops the sound");
    m_liveIndicatorBackgroundView = add();
    m_liveIndicatorBackgroundView->setCornerRadius(2);
    // Stays hidden until the first configuration, as the spinner takes its place at the left edge.
    m_liveIndicatorBackgroundView->setHidden(true);
    m_liveIndicatorLabel = m_liveIndicatorBackgroundView->add<ui::Label>();
    m_liveIndicatorLabel->setIsAccessibilityElement(false);
    m_liveIndicatorLabel->setFont(fonts::liveLabel());
    m_liveIndicatorLabel->setTextColor(Qt::white);
    m_liveIndicatorLabel->setTextAlignment(ui::TextAlignment::Center);

    m_titleLabel = add<ui::Label>();
    m_titleLabel->setFont(fonts::persistentLiveAudioTitleFont());
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setLineBreakMode(ui::LineBreakMode::TruncatingTail);

    m_durationLabel = add<ui::Label>();
    // The strip tells it as its value.
    m_durationLabel->setIsAccessibilityElement(false);
    m_durationLabel->setFont(fonts::proximaNovaFontOfSize(12));
    m_durationLabel->setTextColor(colors::withWhite(0.7));
    m_durationLabel->setTextAlignment(ui::TextAlignment::Right);

    m_activityIndicatorView = add<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::White);
    m_activityIndicatorView->startAnimating();
    m_loadingLabel = add<ui::Label>();
    m_loadingLabel->setText(kLoadingText);
    m_loadingLabel->setTextColor(colors::withWhite(0.7, 0.5));
    m_loadingLabel->setFont(fonts::persistentLiveAudioTitleFont());

    // Observed last, because the handlers write to the labels created above.
    m_trackData = notifications().observe(kDrovellUtilUpdatedTrackData,
        guarded(this, [this](const Notification& notification) { drovellUtilUpdatedTrackData(notification); }));
    m_progress = notifications().observe(kDrovellUtilUpdatedOnPlayProgressValue,
        guarded(this, [this](const Notification&) { drovellUtilUpdatedPlayProgressState(); }));
}

void VZTPersistentLiveAudioView::layoutSubviews()
{
    View::layoutSubviews();
    const qreal badgeY = (height() - kBadgeHeight) / 2;
    m_liveIndicatorBackgroundView->setFrame({kMargin, badgeY, m_liveIndicatorViewWidth, kBadgeHeight});
    m_liveIndicatorLabel->setFrame(m_liveIndicatorBackgroundView->bounds());
    const qreal durationX = width() - kMargin - m_durationLabelWidth;
    m_durationLabel->setFrame({durationX, 0, m_durationLabelWidth, height()});
    const qreal titleX = m_liveIndicatorBackgroundView->maxX() + kMargin;
    // The title takes what the badge and the progress leave. In a strip 320 wide with a badge of
    // 50 and a progress of 80 it starts at 70 and is 155 wide. In a narrow strip the width stops
    // at 0 instead of turning negative.
    m_titleLabel->setFrame({titleX, 0, std::max<qreal>(0, durationX - titleX - kMargin / 2), height()});

    m_activityIndicatorView->setFrame({kMargin, (height() - kSpinnerSide) / 2, kSpinnerSide, kSpinnerSide});
    const qreal loadingX = m_activityIndicatorView->maxX() + kMargin;
    m_loadingLabel->setFrame({loadingX, 0, width() - loadingX - kMargin, height()});
}

// Gives the loading text while that is visible, then the badge and the title, such as "LIVE,
// Evening News". Trimming turns the radio's placeholder space into an empty title, so that only
// "RADIO" is read.
QString VZTPersistentLiveAudioView::accessibilityLabel() const
{
    if (!m_loadingLabel->isHidden())
        return m_loadingLabel->text();
    const QString title = m_titleLabel->text().trimmed();
    return title.isEmpty() ? m_liveIndicatorLabel->text() : m_liveIndicatorLabel->text() + ", " + title;
}

QString VZTPersistentLiveAudioView::accessibilityValue() const
{
    // A video has no progress to tell, and a radio stream has its progress label hidden.
    return m_isCurrentlyForRadio && !m_durationLabel->isHidden() ? m_durationLabel->text() : QString();
}

// Both configurations begin with this, so whichever comes first ends the loading state; calling it
// again sets the same state.
void VZTPersistentLiveAudioView::finishedLoadingLiveContent()
{
    m_activityIndicatorView->stopAnimating();
    m_activityIndicatorView->setHidden(true);
    m_liveIndicatorBackgroundView->setHidden(false);
    m_loadingLabel->setHidden(true);
}

void VZTPersistentLiveAudioView::configureForRadio()
{
    finishedLoadingLiveContent();
    // Lets the notification handlers through; until then they leave the labels alone.
    m_isCurrentlyForRadio = true;
    m_liveIndicatorViewWidth = kRadioBadgeWidth;
    m_durationLabelWidth = kRadioProgressWidth;
    m_liveIndicatorBackgroundView->setBackgroundColor(kRadioBadgeColor);
    m_liveIndicatorLabel->setText("RADIO");
    // Readers hear each item of the radio as it begins, wherever they are.
    m_titleLabel->setAccessibilityRole(ui::AccessibilityRole::Notification);
    m_titleLabel->setIsAccessibilityElement(true);
    // The track may have begun before the strip turned to the radio, so its title is fetched here
    // instead of waiting for the next notification.
    const auto track = radioControl().currentTrack();
    // A single space keeps the strip's line height until the first track is known.
    m_titleLabel->setText(track ? track->title : QStringLiteral(" "));
    setNeedsLayout();
}

void VZTPersistentLiveAudioView::configureForVideo(const std::shared_ptr<VZTItemModel>& item)
{
    finishedLoadingLiveContent();
    m_isCurrentlyForRadio = false;
    m_liveIndicatorViewWidth = kLiveBadgeWidth;
    // The progress disappears by losing its width. Its hidden flag is left alone, since that
    // follows the radio's track.
    m_durationLabelWidth = 0;
    m_titleLabel->setAccessibilityRole(ui::AccessibilityRole::Text);
    // The strip's own name says it.
    m_titleLabel->setIsAccessibilityElement(false);
    // Without an item the title is empty and the badge falls back to "LIVE".
    m_titleLabel->setText(item ? item->title() : QString());
    const bool isLinear = item && item->contentType() == VZTContentTypeLiveLinearVideoIdentifier;
    m_liveIndicatorLabel->setText(isLinear ? "NOW" : "LIVE");
    m_liveIndicatorBackgroundView->setBackgroundColor(isLinear ? colors::linearLiveLabel() : colors::liveLabel());
    setNeedsLayout();
}

void VZTPersistentLiveAudioView::drovellUtilUpdatedTrackData(const Notification& notification)
{
    if (!m_isCurrentlyForRadio)
        return;
    const bool isCurrent = notification.userInfo.value("CurrentTrack").toString() == "YES";
    // Unless the notification says "YES" no track counts as current, so the title is emptied and
    // the progress label is shown.
    const auto track = isCurrent ? radioControl().currentTrack() : std::nullopt;
    // A track of the type "stream" shows no progress, and accessibilityValue() then leaves it out
    // too.
    m_durationLabel->setHidden(track && track->type == "stream");
    const QString title = track ? track->title : QString();
    m_titleLabel->setText(title);
    // An item that begins is told once, though the menu's panel shows it too: a reader on the strip hears its new
    // name, one elsewhere the title come as a notification.
    if (!title.isEmpty() && radioControl().tellsOfItemBeginning(*m_titleLabel))
        ui::reportElementReplaced(*m_titleLabel);
}

void VZTPersistentLiveAudioView::drovellUtilUpdatedPlayProgressState()
{
    // The radio's progress must not be written into a strip that shows a video.
    if (!m_isCurrentlyForRadio)
        return;
    auto& radio = radioControl();
    m_durationLabel->setText(progressText(radio.currentTrackTimeElapsed(), radio.currentTrackDuration()));
}

} // namespace vzt
