#include "platform/web/WebView.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/http/Message.h"
#include "platform/http/Network.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/scrolling/ScrollView.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tests/support/ui/TestWindow.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QQuickItem>
#include <QSet>
#include <QWindow>

#include <csignal>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vzt::web {
namespace {

struct Watcher : WebViewDelegate {
    bool webViewShouldStartLoad(WebView&, const Url& url, NavigationType type) override
    {
        asked.emplace_back(url.path(), type);
        return url.path() != "/forbidden";
    }
    void webViewDidFinishLoad(WebView&) override { ends.push_back(0); }
    void webViewDidFailLoad(WebView&, const Error& error) override { ends.push_back(error.code); }

    std::vector<std::pair<QString, NavigationType>> asked;
    std::vector<int> ends;
};

/// The process that started `process`.
int parentOf(int process)
{
    QFile file(QString("/proc/%1/stat").arg(process));
    const QByteArray stat = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The state and the parent follow the name, which is in brackets and may hold anything.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toInt() : 0;
}

/// The share of a file's pages that the system holds in memory.
double shareInMemory(const QString& path)
{
    QFile file(path);
    const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
    void* mapped = size > 0 ? mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, file.handle(), 0) : MAP_FAILED;
    if (mapped == MAP_FAILED)
        return 0;
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> pages(size_t((size + page - 1) / page));
    const bool looked = mincore(mapped, size_t(size), pages.data()) == 0;
    munmap(mapped, size_t(size));
    return looked ? double(std::ranges::count_if(pages, [](unsigned char flags) { return flags & 1; })) / pages.size()
                  : 0;
}

/// As the system does with a file that nothing has needed for a while. Pages that a process has in use stay.
void letGoOf(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
}

TEST(Engine, AllOfItsCodeIsInMemoryOnceItHasLoaded)
{
    const QString code = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6WebEngineCore.so.6";
    // The system tells which of a file's pages it holds only to the file's owner and to whoever may write to it; to
    // anyone else it says that it holds them all.
    if (const QFileInfo file(code); file.ownerId() != geteuid() && !file.isWritable())
        GTEST_SKIP() << "Only the library's owner sees which of its pages are in memory";
    letGoOf(code);
    // The pages that other tests' engines have in use stay, so that with many of them running this tells less.
    const double before = shareInMemory(code);

    bool isLoaded = false;
    WebView::loadEngine([&] {
        isLoaded = true;
        EXPECT_GT(shareInMemory(code), 0.99) << "before: " << before;
    });
    EXPECT_TRUE(test::waitUntil([&] { return isLoaded; }, 60s));
}

/// How many variables the environment holds.
int environmentSize()
{
    int size = 0;
    while (environ[size])
        ++size;
    return size;
}

TEST(Engine, StartsWithoutAddingToTheEnvironmentThatWorkersRead)
{
    // A process of its own, in which the engine has not started yet.
    if (!test::isRelaunched()) {
        EXPECT_TRUE(test::relaunch());
        return;
    }
    ASSERT_FALSE(WebView::isEngineStarted());
    test::TestNewsroom room;
    room.adoptHost("www.town.test");
    room.applyConfiguration();
    const int before = environmentSize();

    bool isLoaded = false;
    WebView::loadEngine([&] { isLoaded = true; });
    ASSERT_TRUE(test::waitUntil([&] { return isLoaded; }, 60s));
    EXPECT_EQ(environmentSize(), before);
    // The hosts that the configuration named after the process began still reach the engine.
    EXPECT_THAT(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").toStdString(),
        testing::HasSubstr("MAP www.town.test:80 " + room.address().section("//", 1).toStdString()));
    EXPECT_EQ(qgetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"), "1");
}

class Web : public testing::Test {
protected:
    Web() { view->setDelegate(watcher); }

    /// The code of the next load's end; 0 for success.
    int outcome()
    {
        watcher->ends.clear();
        return test::waitUntil([&] { return !watcher->ends.empty(); }, 40s) ? watcher->ends.back() : 1;
    }

    QString evaluate(const QString& script) { return evaluate(*view, script); }
    QString evaluate(WebView& in, const QString& script)
    {
        std::optional<QString> value;
        in.evaluateScript(script, [&](const QString& answer) { value = answer; });
        EXPECT_TRUE(test::waitUntil([&] { return value.has_value(); }));
        return value.value_or("no answer");
    }

    bool eventuallyShows(const QPointF& point, const QColor& color)
    {
        return test::waitUntil([&] { return window.colorAt(point) == color; });
    }

    test::TestWindow window;
    std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>();
    std::shared_ptr<WebView> view = make<WebView>(QRectF(0, 0, 300, 5));
};

TEST_F(Web, MeasuresWhileDetachedThenMovesAndIsClippedWithoutReloading)
{
    EXPECT_FALSE(WebView::isEngineStarted());
    view->loadHtml("<body style='margin:0'><div id=box style='height:120px' onclick='window.taps=1'></div>"
                   "<script>box.style.background = 'rgb(0,128,0)'; window.mark = 'kept'</script>");
    ASSERT_EQ(outcome(), 0);
    EXPECT_EQ(evaluate("document.body.scrollHeight + ' ' + document.body.clientWidth"), "120 300");
    EXPECT_EQ(evaluate("missing.property"), "");

    view->setHeight(120);
    const auto first = window.show(make<ui::View>());
    first->addSubview(view);
    ASSERT_TRUE(eventuallyShows({150, 60}, QColor(0, 128, 0)));

    const auto list = window.show(make<ui::ScrollView>(QRectF(0, 300, 375, 80)));
    list->addSubview(view);
    ASSERT_TRUE(eventuallyShows({150, 370}, QColor(0, 128, 0)));
    EXPECT_EQ(window.colorAt({150, 400}), QColor(Qt::white));
    EXPECT_EQ(window.colorAt({150, 60}), QColor(Qt::white));

    int taps = 0;
    view->addGesture<ui::TapGestureRecognizer>([&] { ++taps; });
    window.tap({150, 340});
    EXPECT_TRUE(test::waitUntil([&] { return evaluate("window.mark + window.taps") == "kept1"; }));
    EXPECT_EQ(taps, 1);
}

TEST_F(Web, ReadersHearThePageOnceItHasLoaded)
{
    test::HeardByReaders readers;
    view->setHeight(120);
    window.show(make<ui::View>())->addSubview(view);
    EXPECT_TRUE(ui::readableElements().empty());
    readers.frame();
    watcher->ends.clear();
    view->loadHtml("<title>Ferries</title><body>Harbour ferries run again</body>");

    // Readers keep asking while the page's text is worked out; once it is known, they must not hear what was before.
    const auto isKnown = [&](const QString& text) {
        if (view->accessibilityText() == text)
            return true;
        ui::readableElements();
        return false;
    };
    ASSERT_TRUE(test::waitUntil([&] { return isKnown("Harbour ferries run again"); }, 40s));
    QStringList read;
    for (const ui::ReadableElement& element : ui::readableElements())
        read << element.name;
    // Named by its title and read by its text, so that readers hear each once.
    EXPECT_THAT(read, testing::ElementsAre("Ferries"));
    EXPECT_THAT(watcher->ends, testing::ElementsAre(0));
    EXPECT_THAT(readers.frame(), testing::ElementsAre("comes: Ferries", "shows: Ferries"));
    const auto readText = [&] {
        QAccessibleInterface* element = ui::desktop::window().accessibleRoot()->child(0);
        QAccessibleTextInterface* text = element ? element->textInterface() : nullptr;
        return std::pair(element ? element->text(QAccessible::Name) : "none", text ? text->text(0, -1) : "none");
    };
    EXPECT_EQ(readText(), std::pair(QString("Ferries"), QString("Harbour ferries run again")));

    // A page whose title is all it has is read by its title alone, as a player's is.
    view->loadHtml("<title>Ferry times</title>");
    ASSERT_EQ(outcome(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return isKnown("Ferry times"); }, 40s));
    readers.frame();
    EXPECT_EQ(readText(), std::pair(QString(), QString("Ferry times")));
}

/// The elements below `above` as a reader finds them going down, each as "role name"; and in `faults` each whose
/// parent, as a reader climbing up would find it, is not the element it was found under. The engine's elements carry no
/// type information that the sanitizer could check a call against.
[[gnu::no_sanitize("vptr")]] void readBelow(
    QAccessibleInterface* above, QStringList& read, QStringList& faults, int depth = 0)
{
    // Deeper than any page of these tests: a cycle must not hang the walk.
    constexpr int kDeepest = 24;
    for (int index = 0; depth < kDeepest && index < above->childCount(); ++index) {
        QAccessibleInterface* child = above->child(index);
        if (!child)
            continue;
        const QString element = QString("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name));
        read << element;
        if (child->parent() != above || above->indexOfChild(child) != index)
            faults << element;
        readBelow(child, read, faults, depth + 1);
    }
}

TEST_F(Web, ReadersEnterThePagesOwnElementsAndClimbBackToTheView)
{
    test::HeardByReaders readers;
    view->setHeight(300);
    window.show(make<ui::View>())->addSubview(view);
    view->loadHtml("<p>Tell the newsroom</p><form><textarea aria-label='Your message'></textarea><button>Send</button>"
                   "</form>");
    ASSERT_EQ(outcome(), 0);

    const QString field = QString("%1 Your message").arg(int(QAccessible::EditableText));
    const QString button = QString("%1 Send").arg(int(QAccessible::Button));
    QStringList read, faults;
    const auto isRead = [&] {
        read.clear();
        faults.clear();
        readBelow(ui::desktop::window().accessibleRoot(), read, faults);
        return read.contains(field) && read.contains(button);
    };
    // The engine builds the page's elements on its own threads once a reader listens.
    ASSERT_TRUE(test::waitUntil(isRead, 20s)) << read.join('\n').toStdString();
    EXPECT_EQ(read.front(), QString("%1 ").arg(int(QAccessible::Document))) << "a page without a title has no name";
    EXPECT_EQ(faults, QStringList()) << read.join('\n').toStdString();
}

/// Counts the Escapes that reach it.
struct Backable : ui::View {
    bool accessibilityPerformEscape() override { return ++escapes; }
    int escapes = 0;
};

TEST_F(Web, TheKeyboardTabsIntoThePageThroughItsControlsAndOutAgain)
{
    const auto screen = make<Backable>();
    window.show(screen);
    const auto button = [&](const QString& title, qreal y) {
        const auto added = screen->add<ui::Button>(ui::ButtonType::System, QRectF(0, y, 100, 40));
        added->setTitle(title);
        return added;
    };
    const auto before = button("Before", 0);
    view->setFrame({0, 50, 375, 200});
    screen->addSubview(view);
    const auto after = button("After", 300);
    view->loadHtml("<input id=first aria-label=First><button id=second>Second</button>");
    ASSERT_EQ(outcome(), 0);
    // Readers, and so the keyboard, know the page once its text has come.
    ASSERT_TRUE(test::waitUntil([&] { return view->accessibilityText() == "Second"; }));

    const auto onPage = [&](const QString& id) {
        return test::waitUntil([&] { return evaluate("document.activeElement.id") == id; }, 10s);
    };
    const auto onView = [&](const std::shared_ptr<ui::View>& target) {
        return test::waitUntil([&] { return ui::keyboard::focusedView() == target; }, 10s);
    };
    ui::input::key(Qt::Key_Tab);
    ASSERT_EQ(ui::keyboard::focusedView(), before);
    // The Tab that comes to the page goes on to its first control, and keys go there.
    ui::input::key(Qt::Key_Tab);
    EXPECT_EQ(ui::keyboard::focusedView(), view);
    ASSERT_TRUE(onPage("first"));
    ui::input::type("ab");
    EXPECT_TRUE(test::waitUntil([&] { return evaluate("first.value") == "ab"; }, 10s));
    ui::input::key(Qt::Key_Tab);
    ASSERT_TRUE(onPage("second"));
    // Past its last control, the page gives the keyboard back.
    ui::input::key(Qt::Key_Tab);
    ASSERT_TRUE(onView(after));

    // And back in from the other side, to its last control.
    ui::input::key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(ui::keyboard::focusedView(), view);
    ASSERT_TRUE(onPage("second"));
    // A key that the page does not use goes on to the screen around it.
    ui::input::key(Qt::Key_Escape);
    EXPECT_TRUE(test::waitUntil([&] { return screen->escapes == 1; }, 10s));
    ui::input::key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(onPage("first"));
    ui::input::key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(onView(before));
}

/// A story's parts: a page first, as a player's embed, which whichever cell shows that part hosts, and a paragraph.
struct PageInAStory : ui::CollectionViewDataSource, ui::CollectionViewDelegateFlowLayout {
    struct Part : ui::CollectionViewCell {
        void setUp() override
        {
            ui::CollectionViewCell::setUp();
            paragraph = make<ui::Button>(ui::ButtonType::System);
            paragraph->setTitle("After");
        }
        std::shared_ptr<ui::Button> paragraph;
    };

    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int) override { return 2; }
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& list, ui::IndexPath path) override
    {
        const auto cell = list.dequeueReusableCell<Part>("part", path);
        cell->contentView()->removeAllSubviews();
        const std::shared_ptr<ui::View> shown = path.item == 0 ? std::shared_ptr<ui::View>(page) : cell->paragraph;
        shown->setFrame(QRectF(0, 0, 375, 200));
        cell->contentView()->addSubview(shown);
        return cell;
    }
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath path) override { return QString::number(path.item); }
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override { return {375, 200}; }

    std::shared_ptr<WebView> page;
};

/// A reader within a page, as on a player's last control, stays there as the list around it reloads: the keys go on
/// from that control, rather than from the page's first place again.
TEST_F(Web, AReaderWithinAPageKeepsItsPlaceThereAsTheListReloads)
{
    const auto story = std::make_shared<PageInAStory>();
    story->page = view;
    const auto list = window.show(make<ui::CollectionView>(QRectF(0, 0, 375, 667)));
    list->registerClass<PageInAStory::Part>("part");
    list->setAllowsSelection(false);
    list->setDataSource(story);
    list->setDelegate(story);
    view->loadHtml("<button id=first>First</button><button id=second>Second</button><button id=third>Third</button>");
    ASSERT_EQ(outcome(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return view->accessibilityText().contains("Third"); }))
        << view->accessibilityText().toStdString();
    const auto onPage = [&](const QString& id) {
        return test::waitUntil([&] { return evaluate("document.activeElement.id") == id; }, 10s);
    };

    ui::input::key(Qt::Key_Tab);
    ASSERT_EQ(ui::keyboard::focusedView(), view);
    ASSERT_TRUE(onPage("first"));
    ui::input::key(Qt::Key_Tab);
    ASSERT_TRUE(onPage("second"));
    list->reloadData();
    ui::desktop::flush();
    EXPECT_EQ(ui::keyboard::focusedView(), view);
    EXPECT_TRUE(onPage("second"));
    ui::input::key(Qt::Key_Tab);
    EXPECT_TRUE(onPage("third"));
}

TEST_F(Web, FollowsLinksThatTheDelegateAllowsAndScrollsUnderTheFinger)
{
    test::TestNewsroom room;
    room.adoptHost("www.town.test");
    room.applyConfiguration();
    room.serve("/first",
        {"<body style='margin:0;height:3000px'><style>a{display:block;height:200px;background:blue}</style>"
         "<a href=/forbidden></a><a href=/second></a>",
            "text/html"});
    room.serve("/second", {"<title>Second</title>Harbour news", "text/html"});

    view->setFrame(window->bounds());
    window.show(view)->load(Url("http://www.town.test/first"));
    ASSERT_EQ(outcome(), 0);
    ASSERT_TRUE(eventuallyShows({100, 100}, Qt::blue));

    window.tap({100, 100});
    ASSERT_TRUE(test::waitUntil([&] { return watcher->asked.size() == 2; }));
    EXPECT_EQ(watcher->asked.back(), std::pair(QString("/forbidden"), NavigationType::LinkClicked));
    window.advance(1s);
    window.tap({100, 300});
    ASSERT_TRUE(test::waitUntil([&] { return window.texts().contains("Harbour news"); }));
    EXPECT_TRUE(room.requests("/forbidden").isEmpty());
    EXPECT_EQ(evaluate("document.title"), "Second");

    view->goBack();
    ASSERT_EQ(outcome(), 0);
    EXPECT_EQ(view->url().path(), "/first");
    ASSERT_TRUE(eventuallyShows({100, 100}, Qt::blue));
    EXPECT_TRUE(test::waitUntil([&] {
        window.drag({100, 600}, {100, 450});
        return evaluate("scrollY").toDouble() > 100;
    }));
}

TEST_F(Web, KeepsLocalFilesOutAndFailsOffline)
{
    const QString secret = test::home() + "/secret.html";
    files::write(secret, "<script>parent.postMessage('read', '*')</script>");
    view->load(Url::fromLocalFile(secret));
    EXPECT_EQ(outcome(), http::BadUrl);
    view->loadHtml(
        "<script>onmessage = e => window.leak = e.data</script><iframe src='file://" + secret + "'></iframe>",
        Url::fromLocalFile(test::home()));
    ASSERT_EQ(outcome(), 0);
    EXPECT_EQ(evaluate("window.leak"), "");

    test::TestNewsroom room;
    room.serve("/page", {"Back again", "text/html"});
    http::network::setOffline(true);
    view->load(room.url("/page"));
    EXPECT_EQ(outcome(), http::NotConnectedToInternet);
    http::network::setOffline(false);
    view->reload();
    EXPECT_EQ(outcome(), 0);

    room.stop();
    view->load(room.url("/other"));
    EXPECT_EQ(outcome(), http::CannotConnectToHost);
}

TEST_F(Web, TrustsTheConfiguredCertificateForTheHostsItNamesAndNoOther)
{
    test::TestNewsroom stranger;
    stranger.adoptHost("www.elsewhere.test");
    stranger.applyConfiguration();
    // The town's newsroom comes last, so its certificate is the one that the configuration trusts.
    test::TestNewsroom room;
    room.adoptHost("www.town.test");
    room.applyConfiguration();
    configuration::setValue("hosts/www.unnamed.test:443", room.secureAddress().section("//", 1));
    const newsroom::Reply page{"<title>Town</title>Harbour news", "text/html"};
    stranger.serve("/page", page);
    room.serve("/page", page);
    window.show(view);

    const std::pair<const char*, int> loads[]
        = {{"https://www.town.test/page", 0}, {"https://www.elsewhere.test/page", http::CertificateUntrusted},
            {"https://www.unnamed.test/page", http::CertificateUntrusted}, {"https://www.town.test/page", 0}};
    for (const auto& [address, code] : loads) {
        view->load(Url(address));
        EXPECT_EQ(outcome(), code) << address;
    }
    EXPECT_TRUE(test::waitUntil([&] { return window.texts().contains("Harbour news"); }));
    // A certificate that is not trusted ends the connection before the request is sent.
    EXPECT_EQ(room.requests("/page").size(), 2);
    EXPECT_TRUE(stranger.requests("/page").isEmpty());
}

TEST_F(Web, PagesShareACacheThatAMemoryWarningEmptiesOnceNoneIsOpen)
{
    test::TestNewsroom room;
    room.serve("/tide.js", {"window.tide = 'high'", "text/javascript", 200, {{"Cache-Control", "max-age=600"}}});
    int loads = 0;
    const auto load = [&] {
        view->loadHtml(QString("<title>%1</title><script src=/tide.js></script>").arg(++loads), room.url("/"));
        ASSERT_EQ(outcome(), 0);
        // The end of a load can overtake the page that it loaded.
        const QString expected = QString::number(loads) + " high";
        EXPECT_TRUE(test::waitUntil([&] { return evaluate("document.title + ' ' + window.tide") == expected; }));
    };

    load();
    load();
    EXPECT_EQ(room.requests("/tide.js").size(), 1);
    // An open page keeps what it may still be loading.
    lifecycle::postMemoryWarning();
    load();
    EXPECT_EQ(room.requests("/tide.js").size(), 1);

    view = make<WebView>(QRectF(0, 0, 300, 5));
    view->setDelegate(watcher);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The next page, opened at once, asks again and gets all it asks for.
    lifecycle::postMemoryWarning();
    load();
    EXPECT_EQ(room.requests("/tide.js").size(), 2);
    load();
    EXPECT_EQ(room.requests("/tide.js").size(), 2);
}

TEST_F(Web, PagesKeepOnlyAFewMegabytesOfResponses)
{
    // Each below the largest response that the cache takes, and all of them together well above what it holds.
    constexpr int kParts = 24;
    constexpr int kPartBytes = 1'000'000;
    test::TestNewsroom room;
    for (int part = 0; part < kParts; ++part)
        room.serve(QString("/part%1").arg(part),
            {QByteArray(kPartBytes, 'x'), "text/plain", 200, {{"Cache-Control", "max-age=600"}}});
    view->loadHtml("<title>Parts</title>", room.url("/"));
    ASSERT_EQ(outcome(), 0);
    // Fetched rather than loaded as scripts, which the page process keeps for itself as well.
    const auto fetch = [&](int first, int count) {
        const QString script
            = QString("window.fetched = false; Promise.all([...Array(%2).keys()].map(n => "
                      "fetch('/part' + (n + %1)).then(r => r.text()))).then(() => window.fetched = true)")
                  .arg(first)
                  .arg(count);
        evaluate(script);
        EXPECT_TRUE(test::waitUntil([&] { return evaluate("String(window.fetched)") == "true"; }, 40s));
    };

    fetch(0, 1);
    fetch(0, 1);
    EXPECT_EQ(room.requests("/part0").size(), 1);
    fetch(1, kParts - 1);
    // The first is the one that the cache has used least lately.
    fetch(0, 1);
    EXPECT_EQ(room.requests("/part0").size(), 2);
}

TEST_F(Web, PagesShareAProcessOnlyWithPagesOfTheirKind)
{
    std::vector<std::shared_ptr<WebView>> views;
    for (const auto& [kind, base] : {std::pair(PageKind::Site, ""), std::pair(PageKind::Site, "http://127.0.0.1:9/"),
             std::pair(PageKind::Embed, ""), std::pair(PageKind::Ad, ""), std::pair(PageKind::Browser, "")}) {
        views.push_back(make<WebView>(QRectF(0, 0, 300, 5)));
        views.back()->setPageKind(kind);
        views.back()->setDelegate(watcher);
        views.back()->loadHtml("Tide", Url(base));
    }
    ASSERT_TRUE(test::waitUntil([&] { return watcher->ends.size() == views.size(); }, 40s));

    QList<int> processes;
    for (const auto& each : views)
        processes.append(each->item()->property("renderProcessPid").toInt());
    EXPECT_GT(processes[0], 0);
    EXPECT_EQ(processes[1], processes[0]);
    EXPECT_EQ(QSet<int>(processes.begin(), processes.end()).size(), 4);
}

TEST_F(Web, APageWhoseProcessEndsComesBackByItselfAndLeavesTheOthers)
{
    const auto other = make<WebView>(QRectF(0, 0, 300, 5));
    other->setPageKind(PageKind::Embed);
    other->loadHtml("<body style='background:rgb(0,0,255)'>Survivor");
    view->setFrame({0, 0, 375, 300});
    other->setFrame({0, 300, 375, 300});
    window.show(make<ui::View>())->addSubview(view);
    window->subviews().front()->addSubview(other);
    view->loadHtml("<body style='background:rgb(0,128,0)'>Doomed");
    ASSERT_EQ(outcome(), 0);
    ASSERT_TRUE(eventuallyShows({150, 150}, QColor(0, 128, 0)));
    ASSERT_TRUE(eventuallyShows({150, 450}, Qt::blue));
    ASSERT_TRUE(test::waitUntil([&] { return view->accessibilityText() == "Doomed"; }));

    // The first end: it loads again at once, and its delegate hears only of that load.
    const auto endProcess = [&](WebView& doomed) {
        const int process = doomed.item()->property("renderProcessPid").toInt();
        // Not 0 or 1: those would take this whole process group, or every process there is.
        ASSERT_GT(process, 1);
        ASSERT_NE(process, other->item()->property("renderProcessPid").toInt());
        kill(process, SIGKILL);
    };
    endProcess(*view);
    EXPECT_EQ(outcome(), 0);
    EXPECT_FALSE(view->hasLostPage());
    EXPECT_TRUE(eventuallyShows({150, 150}, QColor(0, 128, 0)));
    EXPECT_TRUE(test::waitUntil([&] { return view->accessibilityText() == "Doomed"; }));
    EXPECT_EQ(window.colorAt({150, 450}), QColor(Qt::blue));
    const auto otherText = [&] {
        std::optional<QString> value;
        other->evaluateScript("document.body.innerText", [&](const QString& answer) { value = answer; });
        return test::waitUntil([&] { return value.has_value(); }) ? *value : QString();
    };
    EXPECT_EQ(otherText(), "Survivor");

    // Within the minute it stays lost, and says so, until the minute is up.
    window.advance(10s);
    endProcess(*view);
    EXPECT_EQ(outcome(), http::Unknown);
    EXPECT_TRUE(view->hasLostPage());
    EXPECT_EQ(view->accessibilityText(), "");
    EXPECT_EQ(evaluate("1 + 1"), "");
    window.advance(49s);
    test::settle();
    EXPECT_TRUE(view->hasLostPage());
    watcher->ends.clear();
    window.advance(1s);
    ASSERT_TRUE(test::waitUntil([&] { return !watcher->ends.empty(); }, 40s));
    EXPECT_EQ(watcher->ends.back(), 0);
    EXPECT_EQ(evaluate("document.body.innerText"), "Doomed");
    EXPECT_EQ(otherText(), "Survivor");

    // A new load does not wait for the minute either.
    window.advance(1s);
    endProcess(*view);
    EXPECT_EQ(outcome(), http::Unknown);
    view->loadHtml("Revived");
    ASSERT_EQ(outcome(), 0);
    EXPECT_EQ(evaluate("document.body.innerText"), "Revived");
    window.advance(60s);
    test::settle();
    EXPECT_EQ(evaluate("document.body.innerText"), "Revived");

    // Killed while its first load waits for an answer: once the load has come, the page answers scripts again.
    test::TestNewsroom room;
    room.serve("/slow", {"<body>Slow tide", "text/html"});
    room.serve("/calm", {"<body>Calm sea", "text/html"});
    room.setFault("/slow", {.stall = true});
    const auto fresh = make<WebView>(QRectF(0, 0, 300, 5));
    fresh->setPageKind(PageKind::Browser);
    fresh->setDelegate(watcher);
    fresh->load(room.url("/slow"));
    ASSERT_TRUE(room.waitForRequests("/slow"));
    ASSERT_TRUE(test::waitUntil([&] { return fresh->item()->property("renderProcessPid").toInt() > 1; }));
    watcher->ends.clear();
    endProcess(*fresh);
    room.clearFaults();
    // The load that the process took with it may be heard of as lost first.
    ASSERT_TRUE(test::waitUntil([&] { return std::ranges::count(watcher->ends, 0) > 0; }, 40s));
    EXPECT_TRUE(test::waitUntil([&] { return fresh->accessibilityText() == "Slow tide"; }));
    EXPECT_EQ(evaluate(*fresh, "1 + 1"), "2");
    EXPECT_FALSE(fresh->hasLostPage());

    // Killed while it leaves one page for another: the page that comes back is the one the reader asked for.
    window.advance(60s);
    room.setFault("/calm", {.stall = true});
    fresh->load(room.url("/calm"));
    ASSERT_TRUE(room.waitForRequests("/calm"));
    endProcess(*fresh);
    room.clearFaults();
    EXPECT_TRUE(test::waitUntil([&] { return fresh->accessibilityText() == "Calm sea"; }))
        << fresh->accessibilityText().toStdString();
    EXPECT_EQ(fresh->url().path(), "/calm");

    // Lost while offline: it comes back once the network does.
    window.advance(60s);
    watcher->ends.clear();
    http::network::setOffline(true);
    endProcess(*fresh);
    ASSERT_TRUE(test::waitUntil([&] { return std::ranges::count(watcher->ends, http::NotConnectedToInternet) > 0; }));
    EXPECT_TRUE(fresh->hasLostPage());
    http::network::setOffline(false);
    EXPECT_TRUE(test::waitUntil([&] { return fresh->accessibilityText() == "Calm sea"; }));
    EXPECT_FALSE(fresh->hasLostPage());
}

TEST_F(Web, EveryPageOfAnEndedProcessComesBackAtOnceWhileAWaitLooksForProcesses)
{
    const auto shown = window.show(make<ui::View>());
    std::vector<std::shared_ptr<WebView>> pages;
    for (int number = 0; number < 6; ++number) {
        pages.push_back(make<WebView>(QRectF(0, number * 100, 375, 100)));
        pages.back()->setPageKind(PageKind::Embed);
        pages.back()->setDelegate(watcher);
        pages.back()->loadHtml(QString("<body>Tide %1").arg(number));
        shown->addSubview(pages.back());
    }
    const auto haveLoaded = [&] {
        for (std::size_t number = 0; number < pages.size(); ++number) {
            const WebView& page = *pages[number];
            if (page.isLoading() || page.hasLostPage() || page.accessibilityText() != QString("Tide %1").arg(number))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(test::waitUntil(haveLoaded, 40s));

    // All six come back in the one next process, which the engine itself would end if they loaded there too soon.
    const QSet<int> ended = test::descendantProcesses("--type=renderer");
    ASSERT_EQ(ended.size(), 1);
    kill(*ended.begin(), SIGKILL);
    // Looking for the page processes among every process of the machine takes a while, and the engine shares the loop
    // that the wait runs: it must still be left enough of it to start a process and load six pages.
    const auto cameBack = [&] {
        const QSet<int> now = test::descendantProcesses("--type=renderer");
        return !now.isEmpty() && !now.intersects(ended) && haveLoaded();
    };
    EXPECT_TRUE(test::waitUntil(cameBack, 40s));
}

TEST_F(Web, WithoutASandboxAPagesProcessIsStartedByTheApplicationItself)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only root runs the engine without its sandbox";
    view->loadHtml("Started");
    ASSERT_EQ(outcome(), 0);
    // Rather than forked by a zygote that the main thread had to start and wait for.
    EXPECT_EQ(parentOf(view->item()->property("renderProcessPid").toInt()), getpid());
}

/// Counts the loads that start, for a view that must not load again by itself.
struct Starts : Watcher {
    void webViewDidStartLoad(WebView&) override { ++starts; }
    int starts = 0;
};

/// A browser page at `/first` whose process has just ended for the second time within the minute, so that its revival
/// waits for the minute to pass.
class LostAgain : public Web {
protected:
    LostAgain()
    {
        view->setDelegate(starts);
        view->setPageKind(PageKind::Browser);
        room.serve("/first", {"<body>First", "text/html"});
        room.serve("/second", {"<body>Second", "text/html"});
        room.serve("/slow", {"<body>Slow tide", "text/html"});
    }

    void endProcess()
    {
        const int process = view->item()->property("renderProcessPid").toInt();
        ASSERT_GT(process, 1);
        kill(process, SIGKILL);
        ASSERT_TRUE(test::waitUntil([&] { return view->hasLostPage(); }));
    }

    void show(const QString& path, const QString& text)
    {
        view->load(room.url(path));
        ASSERT_TRUE(test::waitUntil([&] { return !view->isLoading() && view->accessibilityText() == text; }, 40s));
    }

    /// The first end is revived at once.
    void endOnce(const QString& text)
    {
        endProcess();
        ASSERT_TRUE(test::waitUntil([&] { return !view->hasLostPage() && view->accessibilityText() == text; }, 40s));
        window.advance(10s);
    }

    /// Once the minute has passed, nothing loads.
    void expectNoLoadAtTheMinute()
    {
        test::settle();
        const int before = starts->starts;
        const auto asked = room.requests("/first").size() + room.requests("/slow").size();
        window.advance(WebView::kRevivalInterval);
        test::settle();
        // A load that started would be heard of well within this.
        (void)test::waitUntil([] { return false; }, 1s);
        EXPECT_EQ(starts->starts, before) << "the page was loaded again at the minute";
        EXPECT_EQ(room.requests("/first").size() + room.requests("/slow").size(), asked);
        EXPECT_FALSE(view->hasLostPage());
    }

    std::shared_ptr<Starts> starts = std::make_shared<Starts>();
    test::TestNewsroom room;
};

TEST_F(LostAgain, APageThatCameBackByGoingBackIsNotLoadedAgainAtTheMinute)
{
    show("/first", "First");
    show("/second", "Second");
    endOnce("Second");
    endProcess();

    view->goBack();
    ASSERT_TRUE(test::waitUntil([&] { return !view->hasLostPage() && view->accessibilityText() == "First"; }, 40s));
    expectNoLoadAtTheMinute();
    EXPECT_EQ(view->url().path(), "/first");
}

TEST_F(LostAgain, ALoadThatTheEngineCarriedIntoANewProcessIsNotLoadedAgainAtTheMinute)
{
    show("/first", "First");
    endOnce("First");
    room.setFault("/slow", {.stall = true});
    view->load(room.url("/slow"));
    ASSERT_TRUE(room.waitForRequests("/slow"));
    ASSERT_TRUE(test::waitUntil([&] { return view->item()->property("renderProcessPid").toInt() > 1; }));
    endProcess();
    room.clearFaults();

    // The engine finishes the load that waited for its answer in a process of its own.
    ASSERT_TRUE(test::waitUntil([&] { return !view->hasLostPage() && view->accessibilityText() == "Slow tide"; }, 10s));
    expectNoLoadAtTheMinute();
}

TEST_F(Web, WithTheSandboxEveryPageComesFromTheOneSandboxedZygote)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "Root runs the engine without its sandbox";
    view->loadHtml("Started");
    ASSERT_EQ(outcome(), 0);

    // The application starts one zygote, which is sandboxed, and none that the main thread would fork for nothing.
    QStringList zygotes;
    int zygote = 0;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile file("/proc/" + entry + "/cmdline");
        const QByteArray command = file.open(QIODevice::ReadOnly) ? file.readAll().replace('\0', ' ') : QByteArray();
        if (entry.toInt() > 0 && parentOf(entry.toInt()) == getpid() && command.contains("--type=zygote")) {
            zygotes << QString::fromUtf8(command);
            zygote = entry.toInt();
        }
    }
    ASSERT_EQ(zygotes.size(), 1) << zygotes.join('\n').toStdString();
    EXPECT_FALSE(zygotes[0].contains("--no-zygote-sandbox"));
    int above = view->item()->property("renderProcessPid").toInt();
    while (above > 1 && above != zygote)
        above = parentOf(above);
    EXPECT_EQ(above, zygote);
}

} // namespace
} // namespace vzt::web
