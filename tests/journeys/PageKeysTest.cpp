#include "tests/journeys/HeardAloud.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

// A reader who pages through a story or the top stories by keys hears at once where each key took them: the list
// tells what it changed once, as it comes to rest, rather than at every step of its way there.

namespace vzt {
namespace {

namespace news = newsroom::news;
using test::kSpeechPatience;

/// How soon after each key the reader hears where it landed. The application tells it first, within a frame; the
/// reader may go through what else changed before it speaks, which takes it longer the more there is.
constexpr Seconds kHeardWithin = 300ms;
constexpr qint64 kHeardWithinMilliseconds = std::chrono::round<std::chrono::milliseconds>(kHeardWithin).count();
constexpr qint64 kNever = std::numeric_limits<qint64>::max();
/// How long the reports of a key may trail what the reader said of it.
constexpr Seconds kTrailingReports = 500ms;

/// Counts the children that the application tells readers came to its window or went from it, on the accessibility
/// bus, as a reader hears them, and keeps a copy of the window's children from them as a reader's cache does: what
/// comes stands where it is told to, and what goes leaves.
class ChildrenChanges {
public:
    ChildrenChanges()
    {
        const QString session = "page keys session";
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, session);
        const QDBusMessage reply
            = bus.call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        QDBusConnection::disconnectFromBus(session);
        m_readers = QDBusConnection::connectToBus(reply.arguments().value(0).toString(), "page keys reader");
        m_listening = m_readers.connect(
            {}, {}, "org.a11y.atspi.Event.Object", "ChildrenChanged", &m_listener, SLOT(heard(QDBusMessage)));
    }
    ~ChildrenChanges() { QDBusConnection::disconnectFromBus("page keys reader"); }
    ChildrenChanges(const ChildrenChanges&) = delete;
    ChildrenChanges& operator=(const ChildrenChanges&) = delete;

    bool isListening() const { return m_listening; }
    /// How many were told since the last call.
    int take() { return std::exchange(m_count, 0); }

    /// The paths of the window's children, as a fresh reading finds them.
    static QStringList reading()
    {
        QStringList paths;
        const QAccessibleInterface* window = ui::desktop::window().accessibleRoot();
        for (int index = 0; window && index < window->childCount(); ++index)
            paths << pathOf(window->child(index));
        return paths;
    }
    /// From now on, copies the window's children from what readers are told, beginning with a fresh reading.
    void keepCopy()
    {
        m_window = pathOf(ui::desktop::window().accessibleRoot());
        m_copy = reading();
    }
    const QStringList& copy() const { return m_copy; }

private:
    static QString pathOf(QAccessibleInterface* element)
    {
        return "/org/a11y/atspi/accessible/" + QString::number(element ? QAccessible::uniqueId(element) : 0);
    }

    void hear(const QDBusMessage& message)
    {
        ++m_count;
        if (message.path() != m_window)
            return;
        const QVariantList arguments = message.arguments();
        const QString child = test::pathOfReference(arguments.value(3).value<QDBusVariant>().variant());
        m_copy.removeAll(child);
        if (arguments.value(0).toString() == "add")
            m_copy.insert(std::clamp(arguments.value(1).toInt(), 0, int(m_copy.size())), child);
    }

    QDBusConnection m_readers{QString()};
    test::DesktopEventListener m_listener{[this](const QDBusMessage& message) { hear(message); }};
    bool m_listening = false;
    int m_count = 0;
    QString m_window;
    QStringList m_copy;
};

/// Notes when the last page key reached the window.
class PageKeyArrival : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End)
                arrived.start();
        }
        return false;
    }

    QElapsedTimer arrived;
};

/// Notes the first element that the application tells readers has the focus after a page key, as it tells it: a
/// later look at where readers are may find them already moved on, as a bar that comes back at the top takes them.
class FirstFocus {
public:
    FirstFocus() { former() = QAccessible::installUpdateHandler(&FirstFocus::hear); }
    ~FirstFocus() { QAccessible::installUpdateHandler(std::exchange(former(), nullptr)); }
    FirstFocus(const FirstFocus&) = delete;
    FirstFocus& operator=(const FirstFocus&) = delete;

    /// From now on, waits for the next element to be given the focus.
    void await() { landing() = {}, landings() = 0; }
    /// What readers hear of it first, and when it was told, by `clock`'s measure.
    const std::optional<std::pair<QString, qint64>>& landed() const { return landing(); }
    /// How many times readers were told of a focus since `await`.
    int told() const { return landings(); }

    static inline const QElapsedTimer* clock = nullptr;

private:
    static QAccessible::UpdateHandler& former()
    {
        static QAccessible::UpdateHandler handler = nullptr;
        return handler;
    }
    static std::optional<std::pair<QString, qint64>>& landing()
    {
        static std::optional<std::pair<QString, qint64>> first;
        return first;
    }
    static int& landings()
    {
        static int count = 0;
        return count;
    }
    /// What readers hear of an element first: its name, or what it reads where it has none, as a page without a title.
    static QString heardOf(QAccessibleInterface& element)
    {
        const QString name = element.text(QAccessible::Name);
        QAccessibleTextInterface* text = name.isEmpty() ? element.textInterface() : nullptr;
        return text ? text->text(0, text->characterCount()) : name;
    }
    static void hear(QAccessibleEvent* event)
    {
        landings() += event->type() == QAccessible::Focus;
        if (event->type() == QAccessible::Focus && !landing() && clock) {
            if (QAccessibleInterface* element = event->accessibleInterface()) {
                if (const QString name = heardOf(*element).left(40); !name.isEmpty())
                    landing() = std::pair{name, clock->elapsed()};
            }
        }
        if (former())
            former()(event);
    }
};

class PageKeys : public test::HeardAloud {
protected:
    void listen()
    {
        ui::desktop::window().installEventFilter(&m_arrival);
        FirstFocus::clock = &m_arrival.arrived;
        m_focus.emplace();
        ASSERT_TRUE(m_changes.isListening());
        m_changes.keepCopy();
    }

    /// Presses a page key, and checks that the reader is told at once of the element that it landed on, hears it
    /// first and soon, and hears of the page in a few reports that leave its copy of the window as a fresh reading
    /// finds it.
    void pressPageKey(const QString& key, const QString& where)
    {
        SCOPED_TRACE((key + " in " + where).toStdString());
        // What an earlier key may still trail.
        (void)test::waitUntil([] { return false; }, kTrailingReports);
        const size_t shownBefore = ui::accessibilityElements().size();
        heard.take();
        m_changes.take();
        m_focus->await();
        press(key);

        QString landed;
        std::optional<qint64> heardAfter;
        std::optional<qint64> toldAfter;
        (void)test::waitUntil(
            [&] {
                // Where the key took readers first: what comes after it, such as a bar back at the top, may take
                // them on.
                if (!toldAfter) {
                    if (!m_focus->landed())
                        return false;
                    std::tie(landed, toldAfter) = *m_focus->landed();
                }
                if (std::ranges::any_of(heard.said(), [&](const QString& words) { return words.contains(landed); }))
                    heardAfter = m_arrival.arrived.elapsed();
                return heardAfter.has_value();
            },
            kSpeechPatience);
        (void)test::waitUntil([] { return false; }, kTrailingReports);
        const QStringList said = told(key + " in " + where);
        const int changes = m_changes.take();
        const size_t shownAfter = ui::accessibilityElements().size();

        std::printf("%s in %s: told after %.3f s, heard after %.3f s; %d children changed, %zu elements before and "
                    "%zu after\n",
            qPrintable(key), qPrintable(where), toldAfter ? double(*toldAfter) / 1000 : -1.0,
            heardAfter ? double(*heardAfter) / 1000 : -1.0, changes, shownBefore, shownAfter);
        std::fflush(stdout);

        EXPECT_TRUE(heardAfter) << "never heard where the key landed: " << landed.toStdString();
        EXPECT_LE(toldAfter.value_or(kNever), kHeardWithinMilliseconds) << "told late";
        EXPECT_LE(heardAfter.value_or(kNever), kHeardWithinMilliseconds) << "heard late";
        EXPECT_TRUE(!said.isEmpty() && said.front().contains(landed))
            << "first heard '" << said.value(0).toStdString() << "', not " << landed.toStdString();
        // One landing, heard once: nothing that the key set going, such as a bar coming back, takes readers on.
        EXPECT_EQ(m_focus->told(), 1) << "readers were taken on from " << landed.toStdString();
        EXPECT_EQ(std::ranges::count_if(said, [&](const QString& words) { return words.contains(landed); }), 1)
            << "heard '" << said.join("' '").toStdString() << "'";
        m_landed = landed;
        // Each element of the page left goes once and each of the page reached comes once, those that stand in both
        // maybe going and coming again in their new places, as when a bar comes back above them at the top: never
        // told again at every step of the way.
        EXPECT_LE(changes, 2 * int(shownBefore + shownAfter));
        EXPECT_EQ(m_changes.copy(), ChildrenChanges::reading()) << "the reader's copy of the window is out of order";
    }

    void pressPageKeys(const QString& where)
    {
        for (const QString key : {"Page_Down", "Page_Down", "Page_Up", "End", "Home"})
            pressPageKey(key, where);
    }

    /// Where the last key landed.
    QString m_landed;

private:
    PageKeyArrival m_arrival;
    ChildrenChanges m_changes;
    std::optional<FirstFocus> m_focus;
};

TEST_F(PageKeys, AStoryIsHeardWhereEachPageKeyLands)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStoryOnDesktop(news::kEmbedsStory));
    ASSERT_NO_FATAL_FAILURE(listen());
    pressPageKeys("a story");
    // Home takes the reader back to where the story began.
    EXPECT_TRUE(QString(news::kEmbedsStory.headline).startsWith(m_landed)) << m_landed.toStdString();
}

TEST_F(PageKeys, HomeInAStoryUnderTheBreakingNewsBarLandsOnceOnTheHeadline)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    // The breaking news comes with the first poll, and with it a taller bar, which goes as the story moves down and
    // comes back at its top.
    ASSERT_EQ(driver.run("skip 11\nwait 'Mill Road reopens'"), drive::kDone);
    ASSERT_NO_FATAL_FAILURE(openStoryOnDesktop(news::kEmbedsStory));
    ASSERT_NO_FATAL_FAILURE(listen());
    for (const QString key : {"Page_Down", "Page_Down", "Home"})
        pressPageKey(key, "a story under the breaking news");
    EXPECT_TRUE(QString(news::kEmbedsStory.headline).startsWith(m_landed)) << m_landed.toStdString();
}

TEST_F(PageKeys, TheTopStoriesAreHeardWhereEachPageKeyLands)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    ASSERT_NO_FATAL_FAILURE(listen());
    // Once the reader has read where the screen starts, so that the first key is not heard behind the screen's start.
    ASSERT_TRUE(test::waitUntil(
        [] {
            const auto position = ui::readersPosition();
            return position && ui::accessibilityName(*position).contains("Top Stories");
        },
        kSpeechPatience));
    (void)heard.waitFor("Top Stories", test::kKeyPatience);
    told("opening");
    pressPageKeys("the top stories");
}

} // namespace
} // namespace vzt
