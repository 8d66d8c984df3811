#include "features/radio/DrovellNowPlayingViewController.h"

#include "features/radio/VZTDrovellPluginUtil.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Accessibility.h"

namespace vzt {
namespace {

/// The strip of the centre screen that stays in view beside the open menu.
constexpr qreal kMenuLedge = 44;
constexpr qreal kMenuMargin = 28;
constexpr qreal kLargestArtwork = 260;
constexpr qreal kSmallestArtwork = 96;
/// The menu's settings bar covers the bottom of the pane.
constexpr qreal kMenuFooter = 44;
constexpr qreal kCellPadding = 8;
constexpr qreal kCellButton = 36;
constexpr QColor kProgressTrack{255, 255, 255, 50};

VZTDrovellPluginUtil& adapter()
{
    return *VZTDrovellPluginUtil::sharedInstance();
}

std::shared_ptr<ui::Label> makeLabel(const ui::Font& font, const QColor& color, ui::TextAlignment alignment)
{
    auto label = make<ui::Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    return label;
}

std::shared_ptr<ui::Label> addLabel(ui::View& parent, std::shared_ptr<ui::Label> label)
{
    parent.addSubview(label);
    return label;
}

void setFrameFitting(ui::Label& label, qreal x, qreal y, qreal width, int lines)
{
    label.setNumberOfLines(lines);
    const qreal height = label.text().isEmpty() ? 0 : label.sizeThatFits({width, 0}).height();
    label.setFrame({x, y, width, std::ceil(height)});
}

} // namespace

/// The root view, which hands its layout to the controller's form.
class DrovellNowPlayingViewController::Layout : public ui::View {
public:
    std::function<void()> layout;

protected:
    void layoutSubviews() override
    {
        if (layout)
            layout();
    }
};

DrovellNowPlayingViewController::DrovellNowPlayingViewController(Form form)
    : m_form(form)
{
}

QString DrovellNowPlayingViewController::timeText(double seconds)
{
    return minutesAndSeconds(qint64(seconds));
}

QString DrovellNowPlayingViewController::progressText(double elapsed, double duration)
{
    return QString("(%1/%2)").arg(timeText(elapsed), timeText(duration));
}

void DrovellNowPlayingViewController::loadView()
{
    const auto root = make<Layout>();
    root->setFrame({0, 0, 320, m_form == Form::Menu ? 480.0 : 60.0});
    root->layout = [this] {
        const QRectF bounds = view()->bounds();
        if (m_form == Form::Cell) {
            // Artwork, the two lines, then the buttons; the progress runs along the bottom edge.
            const qreal side = std::max<qreal>(0, bounds.height() - 2 * kCellPadding);
            m_artworkFrame->setFrame({kCellPadding, kCellPadding, side, side});
            const qreal buttonsX = bounds.width() - kCellPadding - 2 * kCellButton;
            const qreal buttonY = (bounds.height() - kCellButton) / 2;
            m_playPauseButton->setFrame({buttonsX, buttonY, kCellButton, kCellButton});
            m_skipButton->setFrame({buttonsX + kCellButton, buttonY, kCellButton, kCellButton});
            m_spinner->setCenter(m_playPauseButton->center());
            const qreal textX = m_artworkFrame->maxX() + 10;
            const qreal textWidth = std::max<qreal>(0, buttonsX - 6 - textX);
            const auto& detail = m_statusLabel->text().isEmpty() ? m_artistLabel : m_statusLabel;
            setFrameFitting(*m_titleLabel, textX, 0, textWidth, 1);
            setFrameFitting(*detail, textX, 0, textWidth, 1);
            const qreal textHeight = m_titleLabel->height() + 2 + detail->height();
            m_titleLabel->setY(std::round((bounds.height() - textHeight) / 2));
            detail->setY(m_titleLabel->maxY() + 2);
            (detail == m_statusLabel ? m_artistLabel : m_statusLabel)->setFrame({});
            m_progressTrack->setFrame({0, bounds.height() - 2, bounds.width(), 2});
            m_progressFill->setFrame({0, 0, bounds.width() * m_fraction, 2});
            return;
        }

        const qreal visible = std::max<qreal>(0, bounds.width() - kMenuLedge);
        const qreal textWidth = std::max<qreal>(0, visible - 2 * kMenuMargin);
        const auto layOut = [&](qreal side) {
            qreal y = 22;
            setFrameFitting(*m_stationLabel, kMenuMargin, y, textWidth, 1);
            y = m_stationLabel->maxY() + 16;
            m_artworkFrame->setFrame({std::round((visible - side) / 2), y, side, side});
            y = m_artworkFrame->maxY() + 20;
            setFrameFitting(*m_titleLabel, kMenuMargin, y, textWidth, 2);
            y = m_titleLabel->maxY() + 4;
            setFrameFitting(*m_artistLabel, kMenuMargin, y, textWidth, 1);
            y = m_artistLabel->maxY() + (m_artistLabel->text().isEmpty() ? 0 : 4);
            setFrameFitting(*m_statusLabel, kMenuMargin, y, textWidth, 2);
            y = std::max(y, m_statusLabel->maxY()) + 18;

            m_progressTrack->setFrame({kMenuMargin, y, textWidth, 3});
            m_progressFill->setFrame({0, 0, std::round(textWidth * m_fraction), 3});
            const qreal timesY = m_progressTrack->maxY() + 5;
            setFrameFitting(*m_elapsedLabel, kMenuMargin, timesY, textWidth / 2, 1);
            setFrameFitting(*m_durationLabel, kMenuMargin + textWidth / 2, timesY, textWidth / 2, 1);
            y = timesY + 16 + 14;

            const qreal play = 64;
            m_playPauseButton->setFrame({std::round((visible - play) / 2), y, play, play});
            m_skipButton->setFrame({m_playPauseButton->maxX() + 22, y + (play - 44) / 2, 44, 44});
        };
        // On a small phone a two-line title would push the buttons under the menu's settings bar: the artwork gives
        // way.
        const qreal side = std::floor(std::min({textWidth, kLargestArtwork, bounds.height() * 0.4}));
        layOut(side);
        const qreal overflow = m_playPauseButton->maxY() - (bounds.height() - kMenuFooter - kMenuMargin / 2);
        if (overflow > 0)
            layOut(std::max(kSmallestArtwork, side - std::ceil(overflow)));
        m_spinner->setCenter(m_playPauseButton->center());
    };
    setView(root);
}

void DrovellNowPlayingViewController::viewDidLoad()
{
    commonInit();
}

void DrovellNowPlayingViewController::commonInit()
{
    const auto& root = view();
    const bool menu = m_form == Form::Menu;
    root->setBackgroundColor(menu ? colors::darkGrey() : colors::black());
    root->setClipsToBounds(true);

    m_artworkFrame = root->add();
    m_artworkFrame->setBackgroundColor(colors::DRKGrey());
    m_artworkFrame->setCornerRadius(menu ? 8 : 3);
    m_artworkFrame->setClipsToBounds(true);
    m_artwork = m_artworkFrame->add<ui::ImageView>();
    m_artwork->setAutoresizingMask(ui::FlexibleSize);
    m_artwork->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_artwork->setAccessibilityLabel("Artwork");

    const auto centred = menu ? ui::TextAlignment::Center : ui::TextAlignment::Left;
    m_stationLabel = addLabel(*root, makeLabel(fonts::nowPlayingLabel(), colors::MDGreyColor(), centred));
    m_stationLabel->setHidden(!menu);
    m_titleLabel
        = addLabel(*root, makeLabel(fonts::proximaNovaSemiBoldFontOfSize(menu ? 19 : 14), colors::white(), centred));
    m_artistLabel = addLabel(*root, makeLabel(fonts::proximaNovaFontOfSize(menu ? 14 : 12), colors::grey(), centred));
    m_statusLabel
        = addLabel(*root, makeLabel(fonts::proximaNovaItalicFontOfSize(menu ? 13 : 12), colors::grey(), centred));

    m_progressTrack = root->add();
    m_progressTrack->setBackgroundColor(kProgressTrack);
    m_progressTrack->setCornerRadius(menu ? 1.5 : 0);
    m_progressTrack->setClipsToBounds(true);
    m_progressFill = m_progressTrack->add();
    m_progressFill->setBackgroundColor(colors::hyperLinkLightBlue());
    const auto timeFont = fonts::proximaNovaFontOfSize(11);
    m_elapsedLabel = addLabel(*root, makeLabel(timeFont, colors::grey(), ui::TextAlignment::Left));
    m_durationLabel = addLabel(*root, makeLabel(timeFont, colors::grey(), ui::TextAlignment::Right));
    m_elapsedLabel->setHidden(!menu);
    m_durationLabel->setHidden(!menu);

    m_playPauseButton = root->add<ui::Button>();
    m_playPauseButton->setAdjustsImageWhenHighlighted(false);
    m_playPauseButton->onTap(guarded(this, [this] { playPauseTapped(); }));
    m_skipButton = root->add<ui::Button>();
    m_skipButton->setAdjustsImageWhenHighlighted(false);
    const QString small = menu ? QString() : QStringLiteral("Small");
    m_skipButton->setImage(ui::Image::named("btn_radioSkip" + small));
    m_skipButton->setImage(ui::Image::named("btn_radioSkip" + small + "Selected"), ui::ControlState::Highlighted);
    m_skipButton->setAccessibilityLabel("Skip");
    m_skipButton->onTap(guarded(this, [this] { skipTapped(); }));
    m_spinner = root->add<ui::ActivityIndicatorView>(
        menu ? ui::ActivityIndicatorView::Style::Gray : ui::ActivityIndicatorView::Style::White);
    m_spinner->setHidesWhenStopped(true);
    m_spinner->setUserInteractionEnabled(false);

    auto& center = notifications();
    m_observations.push_back(center.observe(kDrovellUtilUpdatedTrackData, guarded(this, [this](const Notification&) {
        updateTrack();
        updateControls();
    })));
    m_observations.push_back(center.observe(
        kDrovellUtilUpdatedOnPlayProgressValue, guarded(this, [this](const Notification&) { updateProgress(); })));
    m_observations.push_back(
        center.observe(kDrovellUtilUpdatedPlayState, guarded(this, [this](const Notification&) { updateControls(); })));
    updateTrack();
    updateControls();
}

void DrovellNowPlayingViewController::viewWillAppear(bool)
{
    updateTrack();
    updateControls();
}

void DrovellNowPlayingViewController::updateTrack()
{
    auto& radio = adapter();
    const auto track = radio.currentTrack();
    const QString station = radio.stationName();
    m_stationLabel->setText("NOW PLAYING");
    if (track) {
        // Readers hear each item as it begins, wherever they are, and once, though the tray shows it too: not the item
        // that the radio would play, nor the one that a panel shows as it first comes into sight.
        m_titleLabel->setAccessibilityRole(ui::AccessibilityRole::Notification);
        m_titleLabel->setText(track->title);
        if (!track->title.isEmpty() && radio.tellsOfItemBeginning(*m_titleLabel))
            ui::reportElementReplaced(*m_titleLabel);
        m_artistLabel->setText(radio.currentArtist());
    } else {
        m_titleLabel->setAccessibilityRole(ui::AccessibilityRole::Text);
        m_titleLabel->setText(station.isEmpty() ? "VZT News Radio" : station);
        m_artistLabel->setText(m_form == Form::Menu ? "The news, read to you on the hour" : "Radio");
    }
    updateArtwork();
    updateProgress();
    view()->setNeedsLayout();
}

void DrovellNowPlayingViewController::updateArtwork()
{
    const QImage art = adapter().currentArtwork();
    if (m_shownArtwork && *m_shownArtwork == art.cacheKey())
        return;
    m_shownArtwork = art.cacheKey();
    m_artwork->setImage(art.isNull() ? ui::Image::named("radio_artPlaceholder") : ui::Image(art));
}

void DrovellNowPlayingViewController::updateProgress()
{
    // A picture can arrive between two tracks' announcements.
    updateArtwork();
    const auto track = adapter().currentTrack();
    const bool live = track && track->type == u"stream";
    const double elapsed = adapter().currentTrackTimeElapsed();
    const double duration = adapter().currentTrackDuration();
    const double fraction = track && !live && duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 0;

    m_progressTrack->setHidden(live || !track);
    m_elapsedLabel->setText(track ? timeText(elapsed) : QString());
    m_durationLabel->setText(!track ? QString() : live ? QStringLiteral("LIVE") : timeText(duration));
    if (std::exchange(m_fraction, fraction) != fraction) {
        const qreal width = m_progressTrack->width();
        m_progressFill->setFrame({0, 0, std::round(width * fraction), m_progressTrack->height()});
    }
}

void DrovellNowPlayingViewController::updateControls()
{
    auto& radio = adapter();
    const bool playing = radio.isPlaying();
    const bool busy = radio.isBusy();
    const bool menu = m_form == Form::Menu;
    const QString name = QString(playing || busy ? "btn_radioPause" : "btn_radioPlay") + (menu ? "" : "Small");
    // While it tunes in, the spinner takes the place of the symbol.
    m_playPauseButton->setImage(
        busy ? (menu ? ui::Image::named("btn_radioBusy") : ui::Image()) : ui::Image::named(name));
    m_playPauseButton->setImage(
        busy ? ui::Image() : ui::Image::named(name + "Selected"), ui::ControlState::Highlighted);
    m_playPauseButton->setAccessibilityLabel(playing || busy ? "Pause" : "Play");
    m_skipButton->setEnabled(radio.canSkip());
    m_skipButton->setAlpha(radio.canSkip() ? 1 : 0.35);

    busy ? m_spinner->startAnimating() : m_spinner->stopAnimating();
    const QString status = radio.isInError() ? QStringLiteral("The radio is not available just now.")
        : busy                               ? QStringLiteral("Tuning in…")
                                             : QString();
    if (m_statusLabel->text() != status) {
        m_statusLabel->setText(status);
        view()->setNeedsLayout();
    }
}

void DrovellNowPlayingViewController::playPauseTapped()
{
    adapter().togglePlayPause();
    updateControls();
}

void DrovellNowPlayingViewController::skipTapped()
{
    adapter().skipTrack();
    updateControls();
}

} // namespace vzt
