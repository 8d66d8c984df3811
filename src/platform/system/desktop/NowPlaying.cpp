/*
 * Publishes the current track on the session bus under the MPRIS interfaces and turns the
 * desktop's button presses into notifications inside the process. `setInfo` replaces one shared
 * record, and the adaptors read it back through `info()` whenever the bus asks for a property. In
 * the other direction a slot such as `Play` calls `send`, which posts the command to whoever
 * registered with `observeCommands`. The bus object is made by the first `setInfo` that carries a
 * record, and is never taken down.
 */
#include "platform/system/desktop/NowPlaying.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/system/desktop/SessionBus.h"
#include "platform/ui/core/Desktop.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace vzt::sys::nowPlaying {
namespace {

const QString kCommandNotification = QStringLiteral("RemoteCommand");
const QString kCommandKey = QStringLiteral("command");
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

// Allocated once and never freed, so code that runs while statics are destroyed can still read it.
// An empty optional means that there is no track at all.
std::optional<Info>& current()
{
    static auto& info = *new std::optional<Info>;
    return info;
}

// MPRIS counts in microseconds: 2 s becomes 2000000. Zero and negative spans give 0. The cap of
// one year (31556952 s) is applied before the conversion, so a huge span cannot overflow the
// integer.
qint64 microseconds(Seconds span)
{
    constexpr Seconds kLongest = std::chrono::years(1);
    return span > 0s ? std::chrono::round<std::chrono::microseconds>(std::min(span, kLongest)).count() : 0;
}

// The application-wide half of MPRIS. The empty lists tell the desktop that there is no kind of
// URI or file it could ask this player to open.
class RootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(bool CanRaise READ yes CONSTANT)
    Q_PROPERTY(bool CanQuit READ no CONSTANT)
    Q_PROPERTY(bool HasTrackList READ no CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none CONSTANT)

public:
    explicit RootAdaptor(QObject* parent)
        : QDBusAbstractAdaptor(parent)
    {
    }

    QString identity() const { return bundle::displayName(); }
    QString desktopEntry() const { return bundle::identifier(); }
    bool yes() const { return true; }
    bool no() const { return false; }
    QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise() { ui::desktop::activate(); }
};

// The playback half of MPRIS. Properties are worked out from `info()` at each read, and Qt does
// not announce changes of an adaptor's properties by itself, so `announceChanges` has to run after
// the record changes. Minimum and maximum rate are both 1, which rules out any other speed.
class PlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ status)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ one CONSTANT)
    Q_PROPERTY(double MinimumRate READ one CONSTANT)
    Q_PROPERTY(double MaximumRate READ one CONSTANT)
    Q_PROPERTY(double Volume READ one CONSTANT)
    Q_PROPERTY(bool CanGoNext READ canSkip)
    Q_PROPERTY(bool CanGoPrevious READ no CONSTANT)
    Q_PROPERTY(bool CanSeek READ no CONSTANT)
    Q_PROPERTY(bool CanPlay READ yes CONSTANT)
    Q_PROPERTY(bool CanPause READ yes CONSTANT)
    Q_PROPERTY(bool CanControl READ yes CONSTANT)

public:
    PlayerAdaptor(QObject* parent, const QDBusConnection& bus)
        : QDBusAbstractAdaptor(parent)
        , m_bus(bus)
    {
    }

    // "Stopped" stands for a missing record; a record that is not playing is "Paused".
    QString status() const { return !info() ? "Stopped" : info()->isPlaying ? "Playing" : "Paused"; }
    qlonglong position() const { return info() ? microseconds(info()->elapsed) : 0; }
    bool canSkip() const { return info() && info()->canSkip; }
    double one() const { return 1; }
    bool yes() const { return true; }
    bool no() const { return false; }

    QVariantMap metadata() const
    {
        if (!info())
            return {};
        // A D-Bus object path allows only letters, digits, underscores and slashes, so the title
        // goes into the track id as a hash, not as text.
        QVariantMap fields{
            {"mpris:trackid",
                QVariant::fromValue(QDBusObjectPath(QString("/com/vztnews/track/%1").arg(qHash(info()->title))))},
            {"xesam:title", info()->title},
            {"xesam:artist", QStringList{info()->artist}},
            {"xesam:album", info()->album},
        };
        // A live stream has a duration of 0 and gets no length entry, instead of one that claims
        // zero.
        if (info()->duration > 0s)
            fields.insert("mpris:length", microseconds(info()->duration));
        if (!m_artworkPath.isEmpty())
            fields.insert("mpris:artUrl", Url::fromLocalFile(m_artworkPath).toString());
        return fields;
    }

    /// The position alone is not announced: listeners work it out.
    void announceChanges()
    {
        // Comes first because both the summary and `metadata()` below read `m_artworkPath`.
        storeArtwork(info() ? info()->artwork : QImage());
        const QString summary = info()
            ? QStringList{status(), info()->title, info()->artist, info()->album, m_artworkPath,
                QString::number(info()->duration.count()), QString::number(canSkip())}
                  .join('\n')
            : QString();
        // `std::exchange` stores the new summary and answers the old one, so two calls in a row
        // with the same fields send one signal.
        if (std::exchange(m_announced, summary) == summary)
            return;

        // The three arguments are the interface, the changed values and the names of properties to
        // fetch again. The last is empty because the new values travel with the signal.
        m_bus.send(QDBusMessage::createSignal(kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged")
            << "org.mpris.MediaPlayer2.Player"
            << QVariantMap{{"PlaybackStatus", status()}, {"Metadata", metadata()}, {"CanGoNext", canSkip()}}
            << QStringList());
    }

public Q_SLOTS:
    void Play() { send(Command::Play); }
    void Pause() { send(Command::Pause); }
    void Stop() { send(Command::Stop); }
    void PlayPause() { send(Command::TogglePlayPause); }
    void Next() { send(Command::NextTrack); }

private:
    /// Desktops remember a picture by its address, so each gets a name of its own.
    void storeArtwork(const QImage& artwork)
    {
        // Copies of one unmodified image share a cache key, so passing the same artwork again
        // writes no file. A null image has key 0, which is also the initial `m_artworkKey`.
        if (std::exchange(m_artworkKey, artwork.cacheKey()) == artwork.cacheKey())
            return;
        // The path is emptied along with the removal. If the new picture is null or cannot be
        // saved, it stays empty and `metadata()` leaves the artwork out.
        if (!m_artworkPath.isEmpty())
            files::remove(std::exchange(m_artworkPath, {}));
        const QString path = files::temporaryDirectory() + QString("/artwork-%1.jpg").arg(m_artworkKey);
        if (!artwork.isNull() && artwork.save(path))
            m_artworkPath = path;
    }

    QDBusConnection m_bus;
    QString m_announced;
    QString m_artworkPath;
    qint64 m_artworkKey = 0;
};

/// Null without a bus.
PlayerAdaptor* publishPlayer()
{
    auto bus = sessionBus();
    if (!bus)
        return nullptr;

    // Has no parent and is not deleted here: it owns both adaptors and has to live as long as it
    // is registered.
    auto* object = new QObject;
    new RootAdaptor(object);
    auto* player = new PlayerAdaptor(object, *bus);
    // The object is registered before the name is claimed, so a desktop that reacts to the name
    // finds something to ask.
    bus->registerObject(kObjectPath, object);
    const QString name = QStringLiteral("org.mpris.MediaPlayer2.vztnews");
    // The plain name can have one owner. When another process holds it, this one takes a name with
    // its process id, such as one ending in `.instance4242`.
    if (!bus->registerService(name))
        bus->registerService(name + QString(".instance%1").arg(QCoreApplication::applicationPid()));
    return player;
}

} // namespace

const std::optional<Info>& info()
{
    return current();
}

void setInfo(std::optional<Info> info)
{
    // Clearing what is already clear does nothing, so a process that never plays anything does not
    // show up among the desktop's players.
    if (!info && !current())
        return;
    // Must precede the announcement, which reads the record back through `info()`.
    current() = std::move(info);
    // Runs once. A null result is kept too, so a missing bus is not looked for again.
    static PlayerAdaptor* const player = publishPlayer();
    if (player)
        player->announceChanges();
}

Subscription observeCommands(std::function<void(Command)> handler)
{
    // The command travels as its number, `Pause` as 101, and is cast back here.
    return notifications().observe(kCommandNotification, [handler = std::move(handler)](const Notification& note) {
        handler(Command(note.userInfo[kCommandKey].toInt()));
    });
}

void send(Command command)
{
    notifications().post(kCommandNotification, nullptr, {{kCommandKey, int(command)}});
}

} // namespace vzt::sys::nowPlaying

#include "NowPlaying.moc"
