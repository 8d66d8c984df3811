/*
 * Fetches a caption file, keeps its parsed captions and shows the one that fits the playback time
 * in a label at the foot of the movie view. Opening a file empties the list at once, and the fetch
 * fills it later. A repeating timer, started once there are captions and playback is not stopped,
 * looks up the caption. Turning captions off blanks the text but leaves the timer running.
 */
#include "features/video/captions/VZTCaptionedMoviePlayer.h"

#include "platform/http/Connection.h"
#include "platform/ui/controls/Label.h"

#include <QPainter>
#include <QStringDecoder>

#include <algorithm>

namespace vzt {

namespace {

constexpr Seconds kLookUpInterval = 1s;
constexpr qreal kSideMargin = 15;
constexpr qreal kBottomMargin = 10;
constexpr qreal kFontSize = 18;
constexpr qint64 kLargestFile = 4 << 20;

/// Draws each line on a black box of its own width.
class VZTHighlightLabel : public ui::Label {
protected:
    void drawText(QPainter& painter, const QRectF& rect) override
    {
        const ui::TextLayout layout(attributedText(), {.width = rect.width()});
        // The boxes are all filled before any text is drawn, so the box of one line can't cover
        // letters of the line above.
        for (int line = 0; line < layout.lineCount(); ++line)
            painter.fillRect(layout.lineRect(line).translated(rect.topLeft()).toAlignedRect(), Qt::black);
        layout.draw(painter, rect.topLeft());
    }
};

} // namespace

VZTCaptionedMoviePlayer::~VZTCaptionedMoviePlayer()
{
    if (m_download)
        m_download->cancel();
}

void VZTCaptionedMoviePlayer::setUp()
{
    MoviePlayer::setUp();
    m_stateChange = notifications().observe(media::kMoviePlayerPlaybackStateDidChangeNotification, this,
        [this](const Notification&) { updateCaptionTimer(); });
}

void VZTCaptionedMoviePlayer::openTTMLCaptionFileAtURL(const QString& address, std::function<void(bool)> completion)
{
    if (const auto earlier = std::exchange(m_download, nullptr))
        earlier->cancel();
    m_videoCaptions.clear();
    // With the list empty, this clears a caption left on screen from the former file.
    searchAndShowCaption();

    if (address.isEmpty()) {
        if (completion)
            completion(false);
        return;
    }

    const auto finish = guarded(this, [this, address, completion](const http::Result& result) {
        readCaptionFile(address, result);
        // Playback may have begun while the file was loading, when the empty list kept the timer
        // off.
        updateCaptionTimer();
        if (completion)
            completion(!m_videoCaptions.empty());
    });
    m_download = http::fetch({.url = Url(address)}, finish, kLargestFile);
}

void VZTCaptionedMoviePlayer::readCaptionFile(const QString& address, const http::Result& result)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder does its work only when its result is turned into a QString, so hasError must be
    // asked after this line.
    const QString text = decoder(result.body);
    if (result.isSuccess() && !decoder.hasError())
        m_videoCaptions = captionArrayForCaptionXMLString(text);
    else
        qWarning("Failed to fetch link %s", qPrintable(address));
}

void VZTCaptionedMoviePlayer::toggleCaptions()
{
    m_isCaptionEnabled = !m_isCaptionEnabled;
    // Looks up at once, or the change would wait for the next tick, up to a second away.
    searchAndShowCaption();
}

void VZTCaptionedMoviePlayer::updateCaptionTimer()
{
    // It runs on through a pause, so that the caption follows a scrub.
    if (playbackState() == PlaybackState::Stopped || m_videoCaptions.empty())
        m_captionTimer.stop();
    else if (!m_captionTimer.isActive())
        m_captionTimer.startRepeating(kLookUpInterval, [this] { searchAndShowCaption(); });
}

void VZTCaptionedMoviePlayer::searchAndShowCaption()
{
    const Seconds time = currentPlaybackTime();
    // Both ends count, and the first match wins: with captions for 1 to 3 s and 3 to 5 s, the
    // first one shows at 3 s.
    const auto found = std::ranges::find_if(m_videoCaptions,
        [time](const VZTVideoCaption& caption) { return caption.begin <= time && time <= caption.end; });
    updateCaptionLabelText(m_isCaptionEnabled && found != m_videoCaptions.end() ? found->caption : QString());
}

void VZTCaptionedMoviePlayer::updateCaptionLabelText(const QString& text)
{
    if (!m_captionLabel && text.isEmpty())
        return;

    if (!m_captionLabel) {
        m_captionLabel = view()->add<VZTHighlightLabel>();
        m_captionLabel->setFont(ui::Font::boldSystem(kFontSize));
        m_captionLabel->setTextColor(Qt::white);
        m_captionLabel->setTextAlignment(ui::TextAlignment::Center);
        m_captionLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
        m_captionLabel->setNumberOfLines(0);
        m_captionLabel->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
        // Beneath the controls and the ads.
        view()->sendSubviewToBack(m_captionLabel);
    }

    const QRectF area = ui::inset(view()->bounds(), kSideMargin, kBottomMargin);
    m_captionLabel->setText(text);
    // Measured after the new text is set. The foot stays put and the caption grows upwards: in a
    // view 320 by 180, a text 44 high gets x 15, y 126 and width 290.
    const qreal height = m_captionLabel->sizeThatFits(area.size()).height();
    m_captionLabel->setFrame({area.left(), area.bottom() - height, area.width(), height});
}

} // namespace vzt
