#pragma once

#include "platform/web/WebView.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QUrl>

// Nothing outside this folder includes this.

namespace vzt::web {

/// One page of the engine. The engine is reached only through its QML import, so that a run without web content never
/// loads it; this object is the C++ end of that bridge.
class Page : public QObject {
    Q_OBJECT

public:
    struct Events {
        std::function<bool(const Url& url, NavigationType type, bool isMainFrame)> allows;
        std::function<void()> didStart;
        std::function<void(std::optional<Error>)> didEnd;
        /// The page's process ended of itself: the page shows nothing, and no load is coming.
        std::function<void()> processEnded;
    };

    static bool isEngineStarted();
    static bool isEngineLoaded();
    static void loadEngine(std::function<void()> loaded);

    Page(PageKind kind, Events events);
    ~Page() override;

    /// Null when the engine is not installed.
    QQuickItem* item() const { return m_item.get(); }
    QVariant get(const char* name) const;
    void set(const char* name, const QVariant& value);
    void call(const char* function, const QVariant& first = {}, const QVariant& second = {});
    void evaluate(const QString& script, std::function<void(const QString&)> completion);
    /// The engine lets go of an ended process on its own threads a moment after it reports the end, and it ends the
    /// next process itself when a page loads there before that. Calls `then` once the moment has passed.
    void afterProcessIsReleased(std::function<void()> then);

    Q_INVOKABLE bool allows(const QUrl& url, int type, bool isMainFrame);
    /// Whether to show a page under a certificate that the engine refused.
    Q_INVOKABLE bool trusts(const QVariant& engineError, const QUrl& url, int engineCode);
    Q_INVOKABLE void loadStarted();
    Q_INVOKABLE void loadSucceeded();
    Q_INVOKABLE void loadStopped();
    Q_INVOKABLE void loadFailed(int engineCode);
    Q_INVOKABLE void processEnded();
    Q_INVOKABLE void scriptAnswered(int number, const QString& value);

private:
    /// Without one, the engine would never answer a script.
    bool hasProcess() const;
    void end(std::optional<Error> error);
    void answerScripts();

    Events m_events;
    PageKind m_kind;
    std::unique_ptr<QQuickItem> m_item;
    QHash<int, std::function<void(const QString&)>> m_scripts;
    int m_scriptCount = 0;
    bool m_wasRefused = false;
    /// From the start of a load, whose process may not have started yet, until a process ends.
    bool m_isProcessComing = false;
    /// In real time, which the engine's threads keep whatever the application's clock says.
    QElapsedTimer m_sinceProcessEnded;
};

} // namespace vzt::web
