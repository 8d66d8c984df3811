#include "platform/web/Page.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Headless.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/http/Message.h"
#include "platform/web/CertificateTrust.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <array>
#include <cerrno>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace vzt::web {
namespace {

// The order of `types` is that of NavigationType.
constexpr const char* kPageSource = R"(
import QtQuick
import QtWebEngine

WebEngineView {
    id: view
    required property QtObject host
    required property WebEngineProfile pages
    property real magnification: 1
    property bool mediaRequiresAction: true

    profile: pages
    settings.errorPageEnabled: false
    settings.focusOnNavigationEnabled: false
    settings.localContentCanAccessFileUrls: false
    settings.playbackRequiresUserGesture: mediaRequiresAction
    settings.showScrollBars: false
    // Only so is the host asked about other schemes. It refuses them all, and the engine opens none.
    settings.unknownUrlSchemePolicy: WebEngineSettings.AllowAllUnknownUrlSchemes

    function open(address) { url = address }
    function openHtml(html, base) { loadHtml(html, base) }
    function perform(name) { view[name]() }
    function evaluate(script, number) {
        runJavaScript(script, value => host.scriptAnswered(number, value === undefined || value === null ? "" : String(value)))
    }

    onMagnificationChanged: zoomFactor = magnification
    onNavigationRequested: request => {
        const types = [WebEngineNavigationRequest.LinkClickedNavigation, WebEngineNavigationRequest.FormSubmittedNavigation,
            WebEngineNavigationRequest.BackForwardNavigation, WebEngineNavigationRequest.ReloadNavigation]
        if (!host.allows(request.url, types.indexOf(request.navigationType), request.isMainFrame))
            request.reject()
    }
    onNewWindowRequested: request => {
        if (request.userInitiated && host.allows(request.requestedUrl, 0, true))
            url = request.requestedUrl
    }
    onLoadingChanged: info => {
        zoomFactor = magnification
        if (info.status === WebEngineView.LoadStartedStatus)
            host.loadStarted()
        else if (info.status === WebEngineView.LoadSucceededStatus || info.errorDomain === WebEngineLoadingInfo.HttpStatusCodeDomain)
            host.loadSucceeded()
        else if (info.status === WebEngineView.LoadStoppedStatus)
            host.loadStopped()
        else
            host.loadFailed(info.errorCode)
    }
    // Only a certificate that the configuration trusts for our own requests is let through; never any other.
    onCertificateError: error => {
        if (host.trusts(error, error.url, error.type))
            error.acceptCertificate()
        else
            error.rejectCertificate()
    }
    onRenderProcessTerminated: status => {
        if (status !== WebEngineView.NormalTerminationStatus)
            host.processEnded()
    }

    // The engine's own dialogs belong to the desktop, not to a phone's screen.
    onContextMenuRequested: request => request.accepted = true
    onTooltipRequested: request => request.accepted = true
    onAuthenticationDialogRequested: request => { request.accepted = true; request.dialogReject() }
    onColorDialogRequested: request => { request.accepted = true; request.dialogReject() }
    onFileDialogRequested: request => { request.accepted = true; request.dialogReject() }
    onJavaScriptDialogRequested: request => { request.accepted = true; request.dialogReject() }
}
)";

// The pages of each kind share a profile that keeps nothing on disk, so the responses it keeps for later pages live in
// this process's memory until they are forgotten. Left to itself the engine lets each such cache grow to fifty
// megabytes. A story's pages share their scripts and styles, for which a few megabytes are plenty; the engine keeps no
// response larger than an eighth of its cache, which this leaves at two megabytes.
constexpr const char* kProfileSource = R"(
import QtWebEngine

WebEngineProfile {
    offTheRecord: true
    httpCacheType: WebEngineProfile.MemoryHttpCache
    httpCacheMaximumSize: 16 * 1024 * 1024
}
)";

bool hasEngineStarted = false;

QString resolverRules()
{
    QStringList rules;
    const auto hosts = configuration::section("hosts");
    for (auto host = hosts.begin(); host != hosts.end(); ++host)
        rules.append("MAP " + host.key() + ' ' + host.value());
    if (isHeadless())
        rules << "MAP * ~NOTFOUND"
              << "EXCLUDE 127.0.0.1"
              << "EXCLUDE localhost";
    return rules.join(',');
}

/// The engine reads its options from the environment as it starts, on the main thread, while workers may be reading
/// the environment too: a picture's decoder does. Adding a variable can move the C library's table of them under such
/// a reader, whereas giving one that exists a new value only replaces its entry. So each variable that the engine reads
/// is made here, before `main` and before any thread, and the engine's start only gives them their values.
class EngineEnvironment {
public:
    EngineEnvironment()
        : m_givenFlags(qgetenv(kFlags))
    {
        qputenv(kFlags, m_givenFlags);
        // The sandbox refuses to start for root.
        if (geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Left to itself the engine keeps each page's own elements from the desktop's screen readers. It builds them
        // only while a reader listens.
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
        // The engine sets this one itself as it starts, for the drivers of the graphics card to take compressed
        // textures.
        if (!qEnvironmentVariableIsSet(kCompressedTextures))
            qputenv(kCompressedTextures, "true");
    }

    /// The hosts that the engine is to find come from the configuration, which is read once `main` runs.
    void setFlags(const QStringList& flags) const
    {
        qputenv(kFlags, (QString::fromLocal8Bit(m_givenFlags) + ' ' + flags.join(' ')).trimmed().toLocal8Bit());
    }

private:
    static constexpr const char* kFlags = "QTWEBENGINE_CHROMIUM_FLAGS";
    static constexpr const char* kCompressedTextures = "force_s3tc_enable";
    /// Those that whoever started the application gave.
    QByteArray m_givenFlags;
};

const EngineEnvironment engineEnvironment;

void setEngineOptions()
{
    QStringList flags{"--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--disable-quic", "--log-level=3",
        // A story can hold several pieces of web content, and each would otherwise start a process of its own. The
        // engine never lets pages of different profiles share a process, so with one profile for each kind of page
        // this gives each kind exactly one.
        "--renderer-process-limit=1"};
    if (const QString rules = resolverRules(); !rules.isEmpty())
        flags.append("--host-resolver-rules=\"" + rules + '"');
    // Without the sandbox there is nothing for a zygote to prepare, and starting one would have the main thread fork
    // the whole application and then wait for the child to boot: each page's process is started from the engine's own
    // launcher thread instead. With the sandbox, pages start from the sandboxed zygote; the engine's second zygote,
    // kept ready for helpers that sandbox themselves, would only sit idle, as the engine runs its network and drawing
    // in this process, and any such helper starts from the launcher thread.
    flags.append(geteuid() == 0 ? "--no-zygote" : "--no-unsandboxed-zygote");
    if (isHeadless())
        flags << "--disable-gpu"
              << "--disable-audio-output"
              << "--no-proxy-server";
    engineEnvironment.setFlags(flags);

    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false\njs=false");
}

/// Reads a file through, so that the system holds all of it in its cache, and returns once it does. The system reads it
/// for a sink that keeps nothing, so none of it is copied into this process.
void readIntoMemory(const QString& path)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (file >= 0 && sink >= 0) {
        posix_fadvise(file, 0, 0, POSIX_FADV_SEQUENTIAL);
        constexpr std::size_t kMostAtOnce = std::size_t(1) << 30;
        ssize_t sent = 0;
        while ((sent = ::sendfile(sink, file, nullptr, kMostAtOnce)) > 0 || (sent < 0 && errno == EINTR)) { }
    }
    for (const int descriptor : {file, sink}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

/// The engine's libraries are large, and binding them takes longer than a frame. They stay loaded.
///
/// Loading them reads little of their code, and what the system has not needed for a while it lets go of: the engine's
/// first run would read it back from storage page by page, on the main thread and, with the sandbox, in the zygote that
/// the main thread waits for. Its code, its program and its resources are read into the system's cache here instead,
/// ahead of it. The cache is the system's to give back; a process is charged only for the pages that it maps.
void loadLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QLibrary plugin(QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + "/QtWebEngine/libqtwebenginequickplugin.so");
        plugin.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!plugin.load())
            qWarning("The web engine's libraries did not load: %s", qPrintable(plugin.errorString()));
        readIntoMemory(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6WebEngineCore.so.6");
        readIntoMemory(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess");
        const QDir resources(QLibraryInfo::path(QLibraryInfo::DataPath) + "/resources");
        for (const QString& name : resources.entryList({"*.pak"}, QDir::Files))
            readIntoMemory(resources.filePath(name));
        // The engine reads the texts of the reader's language, in whichever of its variants it settles on.
        const QDir texts(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtwebengine_locales");
        for (const QString& name : texts.entryList({QLocale().bcp47Name().section('-', 0, 0) + "*.pak"}, QDir::Files))
            readIntoMemory(texts.filePath(name));
    });
}

constexpr std::size_t kPageKinds = std::size_t(PageKind::Browser) + 1;

/// What every page shares: the engine's profiles, one for each kind of page, and what a memory warning makes them
/// forget.
struct Engine {
    QQmlEngine* qml = nullptr;
    QQmlComponent* page = nullptr;
    QQmlComponent* profiles = nullptr;
    /// Each null after a memory warning until the next page of its kind makes a new one.
    std::array<QObject*, kPageKinds> profile{};
    std::array<int, kPageKinds> pages{};
    Subscription memoryWarning;

    bool isAvailable() const { return profiles->isReady() && page->isReady(); }
    bool isStarted() const { return m_stepsTaken == kSteps; }

    /// The engine starts in steps, for a reader's tap to wait for none of them: each but the last fits in a frame, and
    /// the last is the engine's own, which it takes in one go. False once none is left.
    bool takeStep()
    {
        switch (m_stepsTaken) {
        case 0:
            setEngineOptions();
            hasEngineStarted = true;
            qml = new QQmlEngine;
            break;
        case 1:
            profiles = new QQmlComponent(qml);
            profiles->setData(kProfileSource, {});
            break;
        case 2:
            page = new QQmlComponent(qml);
            page->setData(kPageSource, {});
            break;
        case 3:
            if (!isAvailable() || !currentProfile(PageKind::Site)) {
                qWarning(
                    "The web engine is not available: %s", qPrintable(profiles->errorString() + page->errorString()));
                break;
            }
            memoryWarning = notifications().observe(
                kApplicationDidReceiveMemoryWarningNotification, [this](const Notification&) { forgetResponses(); });
            break;
        default: return false;
        }
        ++m_stepsTaken;
        return true;
    }

    QObject* currentProfile(PageKind kind)
    {
        QObject*& made = profile[std::size_t(kind)];
        if (!made)
            made = profiles->create();
        return made;
    }

    /// While a story is open its embeds still load from one another's responses; once none is, nothing needs them. The
    /// whole profile goes rather than only its cache: once the engine has emptied a cache it replaces the profile's
    /// connections, and a page opened meanwhile would lose what it had asked for over the old ones.
    void forgetResponses()
    {
        for (std::size_t kind = 0; kind < kPageKinds; ++kind) {
            if (pages[kind] == 0)
                delete std::exchange(profile[kind], nullptr);
        }
    }

private:
    static constexpr int kSteps = 4;
    int m_stepsTaken = 0;
};

Engine& engine()
{
    static Engine& shared = *new Engine;
    return shared;
}

/// The engine, started at once if it has not been yet.
Engine& startedEngine()
{
    while (engine().takeStep()) { }
    return engine();
}

/// Takes one step at a time, letting the main loop run and draw between them, and then calls `started`.
void startInSteps(std::function<void()> started)
{
    if (!engine().takeStep())
        return started();
    mainQueue().post([started = std::move(started)]() mutable { startInSteps(std::move(started)); });
}

http::ErrorCode errorCodeOf(int engineCode)
{
    switch (engineCode) {
    case -3: return http::Cancelled;
    case -7:
    case -118: return http::TimedOut;
    case -102: return http::CannotConnectToHost;
    case -105: return http::CannotFindHost;
    case -106: return http::NotConnectedToInternet;
    default: return engineCode <= -200 && engineCode > -300 ? http::CertificateUntrusted : http::ConnectionLost;
    }
}

} // namespace

bool Page::isEngineStarted()
{
    return hasEngineStarted;
}

bool Page::isEngineLoaded()
{
    return engine().isStarted();
}

void Page::loadEngine(std::function<void()> loaded)
{
    if (isEngineLoaded())
        return loaded();
    globalQueue().post([loaded = std::move(loaded)]() mutable {
        loadLibraries();
        mainQueue().post([loaded = std::move(loaded)]() mutable { startInSteps(std::move(loaded)); });
    });
}

Page::Page(PageKind kind, Events events)
    : m_events(std::move(events))
    , m_kind(kind)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    if (Engine& shared = startedEngine(); shared.isAvailable() && shared.currentProfile(kind)) {
        QObject* view = shared.page->createWithInitialProperties({{"host", QVariant::fromValue<QObject*>(this)},
            {"pages", QVariant::fromValue(shared.profile[std::size_t(kind)])}});
        m_item.reset(qobject_cast<QQuickItem*>(view));
        shared.pages[std::size_t(kind)] += m_item ? 1 : 0;
    }
}

Page::~Page()
{
    if (m_item)
        --engine().pages[std::size_t(m_kind)];
    m_item.reset();
    answerScripts();
}

QVariant Page::get(const char* name) const
{
    return m_item ? m_item->property(name) : QVariant();
}

void Page::set(const char* name, const QVariant& value)
{
    if (m_item)
        m_item->setProperty(name, value);
}

void Page::call(const char* function, const QVariant& first, const QVariant& second)
{
    m_wasRefused = false;
    if (m_item && second.isValid())
        QMetaObject::invokeMethod(m_item.get(), function, Q_ARG(QVariant, first), Q_ARG(QVariant, second));
    else if (m_item)
        QMetaObject::invokeMethod(m_item.get(), function, Q_ARG(QVariant, first));
}

bool Page::hasProcess() const
{
    // A load that the end of its process cut short carries on in the next process without starting again: only the
    // engine knows that one has come.
    return m_isProcessComing || get("renderProcessPid").toLongLong() > 0;
}

void Page::evaluate(const QString& script, std::function<void(const QString&)> completion)
{
    m_scripts.insert(++m_scriptCount, std::move(completion));
    if (!hasProcess())
        return scriptAnswered(m_scriptCount, {});
    QMetaObject::invokeMethod(m_item.get(), "evaluate", Q_ARG(QVariant, script), Q_ARG(QVariant, m_scriptCount));
}

bool Page::allows(const QUrl& url, int type, bool isMainFrame)
{
    const bool isOwnContent = url.scheme() == "data" || url.scheme() == "about";
    const bool isAllowed = isOwnContent
        || m_events.allows(Url(percentEscape(url.toString(QUrl::FullyEncoded))),
            type < 0 ? NavigationType::Other : NavigationType(type), isMainFrame);
    if (isMainFrame)
        m_wasRefused = !isAllowed;
    return isAllowed;
}

// The engine reports from deep inside its own calls, where its page must not be told anything new.

bool Page::trusts(const QVariant& engineError, const QUrl& url, int engineCode)
{
    return trustsConfigured(engineError, url, engineCode);
}

void Page::loadStarted()
{
    m_isProcessComing = true;
    if (!m_wasRefused)
        mainQueue().post(m_events.didStart);
}

void Page::end(std::optional<Error> error)
{
    mainQueue().post([didEnd = m_events.didEnd, error] { didEnd(error); });
}

void Page::loadSucceeded()
{
    end(std::nullopt);
}

void Page::loadStopped()
{
    end(http::makeError(http::Cancelled));
}

void Page::loadFailed(int engineCode)
{
    end(http::makeError(errorCodeOf(engineCode)));
}

void Page::processEnded()
{
    m_sinceProcessEnded.start();
    answerScripts();
    mainQueue().post(m_events.processEnded);
}

void Page::afterProcessIsReleased(std::function<void()> then)
{
    // A fifth of this was enough in every run under the sanitizers; the rest is for a busier machine.
    constexpr std::chrono::milliseconds kRelease = 250ms;
    const std::chrono::milliseconds left
        = m_sinceProcessEnded.isValid() ? kRelease - std::chrono::milliseconds(m_sinceProcessEnded.elapsed()) : 0ms;
    if (left <= 0ms)
        return then();
    QTimer::singleShot(left, this, std::move(then));
}

void Page::answerScripts()
{
    m_isProcessComing = false;
    for (const int number : m_scripts.keys())
        scriptAnswered(number, {});
}

void Page::scriptAnswered(int number, const QString& value)
{
    if (auto completion = m_scripts.take(number))
        mainQueue().post([completion = std::move(completion), value] { completion(value); });
}

} // namespace vzt::web
