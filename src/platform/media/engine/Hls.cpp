/*
 * Recognises HLS playlists and reads them in one pass, line by line. Tags set state that later
 * address lines take up: a stream tag turns the next address into a variant, while the sequence
 * number and map are stored with each segment. Encryption, byte ranges and addresses that cannot
 * be used are only flagged, for the caller to judge. `startIndex` then picks the segment to begin
 * with.
 */
#include "platform/media/engine/Hls.h"

namespace vzt::media::hls {
namespace {

/// How many segments before the newest a live stream is joined.
constexpr qsizetype kLiveDistance = 3;

std::optional<QUrl> resolve(const QUrl& base, QByteArrayView reference)
{
    const QUrl url = base.resolved(QUrl(QString::fromUtf8(reference.trimmed())));
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        return std::nullopt;
    return url;
}

/// The value of `name` in an attribute list such as `METHOD=AES-128,URI="key"`.
QByteArray attribute(QByteArrayView list, QByteArrayView name)
{
    qsizetype position = 0;
    while (position < list.size()) {
        const qsizetype equals = list.indexOf('=', position);
        if (equals < 0)
            break;
        const QByteArrayView key = list.sliced(position, equals - position).trimmed();
        qsizetype end = equals + 1;
        QByteArrayView value;
        // Commas inside quotes belong to the value. In `METHOD=AES-128,URI="key"` the first value
        // ends at the comma, the second at its closing quote; without that quote it runs to the
        // end of the list.
        if (end < list.size() && list[end] == '"') {
            const qsizetype close = list.indexOf('"', end + 1);
            const qsizetype stop = close < 0 ? list.size() : close;
            value = list.sliced(end + 1, stop - end - 1);
            end = stop + 1;
        } else {
            const qsizetype comma = list.indexOf(',', end);
            const qsizetype stop = comma < 0 ? list.size() : comma;
            value = list.sliced(end, stop - end);
            end = stop;
        }
        if (key == name)
            return value.trimmed().toByteArray();
        const qsizetype comma = list.indexOf(',', end);
        position = comma < 0 ? list.size() : comma + 1;
    }
    return {};
}

} // namespace

bool isPlaylist(const QUrl& url, const QByteArray& contentType, const QByteArray& start)
{
    // Parameters go first, so `audio/mpegurl; charset=utf-8` still matches by its ending.
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type.endsWith("mpegurl") || url.path().endsWith(".m3u8", Qt::CaseInsensitive) || start.startsWith("#EXTM3U");
}

std::optional<Playlist> parse(const QByteArray& text, const QUrl& base)
{
    const QList<QByteArray> lines = text.split('\n');
    // Trimming also removes the carriage return of files with CRLF line ends.
    if (lines.isEmpty() || !lines.first().trimmed().startsWith("#EXTM3U"))
        return std::nullopt;

    Playlist playlist;
    qint64 sequence = 0;
    QUrl map;
    bool isVariantNext = false;
    for (const QByteArray& raw : lines) {
        const QByteArrayView line = QByteArrayView(raw).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith("#EXT-X-STREAM-INF")) {
            isVariantNext = true;
        } else if (line.startsWith("#EXT-X-MEDIA-SEQUENCE:")) {
            sequence = line.sliced(22).toLongLong();
        } else if (line.startsWith("#EXT-X-TARGETDURATION:")) {
            playlist.targetDuration = line.sliced(22).toDouble();
        } else if (line.startsWith("#EXT-X-ENDLIST")) {
            playlist.hasEnded = true;
        } else if (line.startsWith("#EXT-X-KEY:")) {
            const QByteArray method = attribute(line.sliced(11), "METHOD");
            // Once set it stays set, even if a later key tag says `NONE`.
            playlist.isEncrypted = playlist.isEncrypted || (!method.isEmpty() && method != "NONE");
        } else if (line.startsWith("#EXT-X-MAP:")) {
            // Holds for the segments that follow, until the next map tag; those already listed
            // keep theirs.
            map = resolve(base, attribute(line.sliced(11), "URI")).value_or(QUrl());
            playlist.hasByteRanges = playlist.hasByteRanges || !attribute(line.sliced(11), "BYTERANGE").isEmpty();
        } else if (line.startsWith("#EXT-X-BYTERANGE:")) {
            playlist.hasByteRanges = true;
        } else if (line.startsWith('#')) {
            // Must come after the known tags: it drops comments and other tags, so that whatever
            // gets past it is an address.
            continue;
        } else if (const auto url = resolve(base, line); std::exchange(isVariantNext, false)) {
            // The condition has already cleared the flag, so one stream tag claims one address,
            // even an address that is refused.
            if (url)
                playlist.variants.append(*url);
            playlist.hasOtherAddresses = playlist.hasOtherAddresses || !url;
        } else {
            if (url)
                playlist.segments.append({sequence, *url, map});
            playlist.hasOtherAddresses = playlist.hasOtherAddresses || !url;
            // Counts refused addresses too, so later segments keep their true numbers: starting at
            // 7, with the second of three refused, the list holds 7 and 9.
            ++sequence;
        }
    }
    return playlist;
}

// A live list of 10 segments starts at index 7, one of 2 at index 0. The size is signed, so 2 - 3
// gives -1 and is raised to 0. An empty list also gives 0, which is then no valid index.
qsizetype startIndex(const Playlist& playlist)
{
    if (playlist.hasEnded)
        return 0;
    return std::max<qsizetype>(0, playlist.segments.size() - kLiveDistance);
}

} // namespace vzt::media::hls
