#include "tools/newsroom/media/Media.h"

#include "platform/foundation/Files.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/media/LiveLoop.h"

#include <QDir>
#include <QFileInfo>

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

void serveLiveStream(Newsroom& newsroom, const QString& playlistPath)
{
    const QString name = QFileInfo(playlistPath).baseName();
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
    serveLiveStream(newsroom, kLiveVideo);
    serveLiveStream(newsroom, kLiveAudio);
}

} // namespace vzt::newsroom::media
