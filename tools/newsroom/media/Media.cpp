/*
 * Answers requests for the sample videos, sounds and HLS streams. The handlers for stored files
 * pick a content type by suffix, give 404 for a suffix that their table lacks, and find the file
 * through filePath. An endless stream is answered from a LiveLoop in memory instead. openDesk ties
 * the paths to these handlers.
 */
#include "tools/newsroom/media/Media.h"

#include "platform/foundation/Files.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/media/LiveLoop.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vzt::newsroom::media {
namespace {

Reply sample(const Request& request)
{
    static const QMap<QString, QString> contentTypes{
        {"mp4", "video/mp4"}, {"m4a", "audio/mp4"}, {"mp3", "audio/mpeg"}, {"aac", "audio/aac"}};
    // Only the last component counts, so no path leads out of the folder.
    const QFileInfo file(request.path);
    if (!contentTypes.contains(file.suffix()))
        return Reply::withStatus(404);
    return Reply::file(filePath("/media/" + file.fileName()), contentTypes[file.suffix()]);
}

/// The lists and segments of an HLS video in a folder of its own, one level of versions deep.
Reply hlsSample(const Request& request, const QString& folder)
{
    static const QMap<QString, QString> contentTypes{{"m3u8", "application/vnd.apple.mpegurl"}, {"ts", "video/mp2t"}};
    // A name cannot begin with a dot or be empty, so ".." and a doubled slash both fail here.
    static const QRegularExpression component("^[A-Za-z0-9_-]+(\\.[a-z0-9]+)?$");
    // With the folder "/media/clock/", the path "/media/clock/a/b.ts" gives "a" and "b.ts". The
    // path must begin with the folder, as the route's pattern ensures.
    const QStringList parts = request.path.sliced(folder.size()).split('/');
    const bool isInside = parts.size() <= 2
        && std::ranges::all_of(parts, [](const QString& part) { return component.match(part).hasMatch(); });
    const QString suffix = QFileInfo(parts.last()).suffix();
    if (!isInside || !contentTypes.contains(suffix))
        return Reply::withStatus(404);
    return Reply::file(filePath(folder + parts.join('/')), contentTypes[suffix]);
}

void serveLiveStream(Newsroom& newsroom, const QString& playlistPath)
{
    const QString name = QFileInfo(playlistPath).baseName();
    // Both handlers hold the same loop, so the list and the segments count from one start time.
    // The loop lives as long as either handler does.
    const auto loop = std::make_shared<LiveLoop>(name);
    newsroom.route(playlistPath, [loop](const Request&) {
        return Reply{.body = loop->playlist(), .contentType = "application/vnd.apple.mpegurl"};
    });
    newsroom.route("/media/live/" + name + "/*", [loop](const Request& request) {
        const QByteArray segment = loop->segment(QFileInfo(request.path).baseName().toUInt());
        return segment.isEmpty() ? Reply::withStatus(404) : Reply{.body = segment, .contentType = "video/mp2t"};
    });
}

} // namespace

QString filePath(const QString& path)
{
    return QDir::cleanPath(files::resourcePath("../vztnews-newsroom" + path));
}

void openDesk(Newsroom& newsroom)
{
    newsroom.route("/media/*", sample);
    // The slash at the end matters: without it, hlsSample would split "/master.m3u8" into an empty
    // part and a name, and refuse it.
    const QString hlsFolder = QFileInfo(kHlsVideo.path).path() + '/';
    newsroom.route(hlsFolder + '*', [hlsFolder](const Request& request) { return hlsSample(request, hlsFolder); });
    serveLiveStream(newsroom, kLiveVideo);
    serveLiveStream(newsroom, kLiveAudio);
}

} // namespace vzt::newsroom::media
