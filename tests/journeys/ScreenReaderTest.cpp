#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"

#include <QDBusArgument>
#include <QRegularExpression>
#include <limits>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::DesktopElement;
namespace state = test::desktop_state;

using test::kOnTheDesktop;
/// How the application tells the reader that a screen is up, on a line of its own.
const QByteArray kShowingMark = "showing: ";

struct Screen {
    QString name;
    /// How the application gets there from the screen before.
    QString script;
    /// Names that only this screen shows, and so prove that it is the one read.
    QStringList landmarks;
    /// Part of the name of the element that the reader is taken to when the screen comes: its title or first content,
    /// never what stays on every screen. Empty where the keyboard took the reader.
    QString startsAt = {};
    /// Whether what the screen changes by itself is told as changes to elements in their places.
    bool changesInPlace = false;
    /// Top Stories again, rather than a screen over it.
    bool isTopStories = false;
};

const QString kArticleBody = "The Marrow Bay cannery will take on forty";
const QString kMarkAllQuestion = "Are you sure you want to mark all as read?";

const std::vector<Screen> kScreens = {
    {"top stories", "", {"Top Stories", news::kLeadStory.headline}},
    {"story by link",
        QString("open vztnewsiphone://link/story,%1\nwait '%2'").arg(news::kPlainStory.id).arg(kArticleBody),
        {kArticleBody}, news::kPlainStory.headline},
    {"article",
        "tap Done\ngone '" + kArticleBody + "'\ntap '" + QString(news::kPlainStory.headline) + "'\nwait '"
            + kArticleBody + "'",
        {kArticleBody}, news::kPlainStory.headline},
    {"menu", "tap Back\ngone '" + kArticleBody + "'\ntap Menu\nwait Settings", {"Settings", "Weather"}, "Search"},
    {"settings", "tap Settings\nwait 'Story Font Size'", {"Story Font Size"}, "Settings"},
    {"inbox", "tap Close\ngone 'Story Font Size'\ntap 'Close menu'\ngone Settings\ntap Inbox\nwait 'Filter: All'",
        {"Filter: All"}, "Inbox"},
    {"inbox after Tab", "key Tab", {"Filter: All"}},
    // An alert comes over it and goes, and its title no longer counts a message unread.
    {"inbox alert", "tap 'Mark All Read'\nwait '" + kMarkAllQuestion + "'", {kMarkAllQuestion}},
    {"inbox read", "tap Yes\ngone 'Inbox (1)'", {"Filter: All"}},
    {"inbox closed", "tap Close\ngone 'Filter: All'", {news::kLeadStory.headline}, "Top Stories", false, true},
    // The breaking news comes, and then the ticker turns three times: each turn only renames it.
    {"ticker", QString("skip 30\nwait '%1' 30").arg(news::kBreakingAlert.headline), {news::kBreakingAlert.headline}, {},
        false, true},
    {"ticker turned", "skip 7\nsleep 1\nskip 7\nsleep 1\nskip 7\nsleep 1", {"Top Stories"}, {}, true, true},
    {"section", "tap Menu\nwait Settings\ntap Local\ngone Settings", {"Local"}, "Local"},
    {"search results", "tap Menu\nwait Settings\ntap Search\ntype ferry\nkey Return\nwait 'Retired ferry returns'",
        {"Retired ferry returns"}, "Story from"},
};

/// Roles that a reader can act on, as the desktop names them.
const QStringList kActionableRoles = {"push button", "toggle button", "link", "radio button", "check box", "text",
    "entry", "password text", "slider", "combo box", "menu item", "page tab", "spin button"};

class ScreenReader : public test::Journey {
protected:
    /// In the relaunched process: brings the application to each screen in turn, says so, and holds still until the
    /// reader has read it.
    void showEachScreen()
    {
        ASSERT_EQ(open(), kDone);
        for (size_t index = 0; index < kScreens.size(); ++index) {
            const Screen& screen = kScreens[index];
            ASSERT_EQ(driver.run(screen.script), kDone) << screen.name.toStdString();
            driver.settle();
            std::printf("%s%s\n", kShowingMark.constData(), qPrintable(screen.name));
            std::fflush(stdout);
            // Nothing moves while the reader reads.
            const bool wasFrozen = clock::isFrozen();
            clock::setFrozen(true);
            ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(readPath(index)); }, 120s)) << "never read";
            clock::setFrozen(wasFrozen);
        }
    }

    static QString readPath(size_t index) { return test::home() + QString("/read-%1").arg(index); }

    /// In the first process: the next screen's name, passing the application's other output on.
    static QString nextScreen(test::ChildProcess& application)
    {
        for (QByteArray line; !(line = application.readLine(120s)).isEmpty();) {
            if (line.startsWith(kShowingMark))
                return QString::fromUtf8(line.mid(kShowingMark.size()));
            std::printf("  | %s\n", line.constData());
        }
        return {};
    }

    /// Reads until two readings in a row agree, so that no element is caught halfway through a change.
    static std::vector<DesktopElement> steadyReading(test::DesktopReader& reader)
    {
        std::vector<DesktopElement> last;
        const bool held = test::waitUntil(
            [&] {
                std::vector<DesktopElement> again = reader.read();
                const bool same = !again.empty() && again == last;
                last = std::move(again);
                return same;
            },
            30s);
        EXPECT_TRUE(held) << "the tree never held still";
        return last;
    }
};

QString describe(const DesktopElement& element)
{
    const QRect& box = element.extents;
    return QString("%1 \"%2\" at %3,%4 %5x%6")
        .arg(element.role, element.name)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

std::string listing(const std::vector<DesktopElement>& elements)
{
    QStringList lines;
    for (const DesktopElement& element : elements)
        lines << "  " + describe(element);
    return ("\n" + lines.join('\n')).toStdString();
}

/// Whether the smaller box is one of the larger's own, as a cell's button is: its middle lies within it.
bool isWithin(const QRect& inner, const QRect& outer)
{
    return inner.width() * inner.height() <= outer.width() * outer.height() && outer.contains(inner.center());
}

/// Whether the boxes share more than a quarter of the smaller: more than a title's edge beside a bar's button.
bool overlapsMuch(const QRect& a, const QRect& b)
{
    const QRect shared = a & b;
    return shared.width() * shared.height() * 4 > std::min(a.width() * a.height(), b.width() * b.height());
}

/// Reading order: top to bottom, and leading to trailing along a line, where a line holds the boxes whose tops lie
/// within half a height of each other. An element within another (a cell's own button) follows it directly, wherever
/// it lies inside. A column taller than half of what is read, such as the strip an open menu leaves, stands beside
/// the lines and is read where it ends.
QStringList outOfOrder(const std::vector<DesktopElement>& elements)
{
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (const DesktopElement& element : elements) {
        top = std::min(top, element.extents.top());
        bottom = std::max(bottom, element.extents.bottom());
    }
    const auto isColumn = [&](const QRect& box) { return box.height() * 2 > bottom - top; };
    const auto readingTop = [&](const QRect& box) { return isColumn(box) ? box.bottom() : box.top(); };

    QStringList faults;
    const DesktopElement* before = nullptr;
    for (const DesktopElement& element : elements) {
        if (before && isWithin(element.extents, before->extents))
            continue;
        if (before) {
            const QRect& a = before->extents;
            const QRect& b = element.extents;
            const bool sameLine
                = !isColumn(a) && !isColumn(b) && std::abs(a.top() - b.top()) * 2 < std::min(a.height(), b.height());
            if (sameLine ? b.right() < a.left() : readingTop(b) < readingTop(a))
                faults << describe(element) + " is read after " + describe(*before);
        }
        before = &element;
    }
    return faults;
}

/// Elements overlap only when one is within the other. Two that overlap otherwise are one screen read through
/// another, or one drawn over the other. Boxes that only touch, such as a title's beside the bar's buttons, pass. So do
/// an element that floats, such as the button in the corner, and what has moved beneath it: the one is where it was in
/// the earlier reading given, the other was in it elsewhere. Both are followed by their content as well: a screen that
/// was covered and comes back gives readers new elements, and a story's cell is told by its headline.
QStringList overlapping(const std::vector<DesktopElement>& elements, const std::vector<DesktopElement>& earlier = {})
{
    constexpr int kFewestWords = 3;
    const auto stayed = [&](const DesktopElement& element) {
        return std::ranges::any_of(earlier, [&](const DesktopElement& old) {
            return (old.path == element.path || (old.role == element.role && old.name == element.name))
                && old.extents == element.extents;
        });
    };
    const auto toldByContent = [&](const DesktopElement& old, const DesktopElement& element) {
        return old.role == element.role && old.name == element.name
            && element.name.split(' ', Qt::SkipEmptyParts).size() >= kFewestWords;
    };
    const auto moved = [&](const DesktopElement& element) {
        return std::ranges::any_of(earlier, [&](const DesktopElement& old) {
            return (old.path == element.path || toldByContent(old, element)) && old.extents != element.extents;
        });
    };
    const auto floatsOver
        = [&](const DesktopElement& above, const DesktopElement& below) { return stayed(above) && moved(below); };
    QStringList faults;
    for (size_t a = 0; a < elements.size(); ++a) {
        for (size_t b = a + 1; b < elements.size(); ++b) {
            const QRect& first = elements[a].extents;
            const QRect& second = elements[b].extents;
            if (floatsOver(elements[a], elements[b]) || floatsOver(elements[b], elements[a]))
                continue;
            if (overlapsMuch(first, second) && !isWithin(first, second) && !isWithin(second, first))
                faults << describe(elements[a]) + " overlaps " + describe(elements[b]);
        }
    }
    return faults;
}

/// What tells a listener nothing: no letter at all ("1"), or a name from the code ("slideView", "VZTShareButton").
bool isMeaningless(const QString& name)
{
    static const QRegularExpression letter("\\p{L}");
    static const QRegularExpression camelCase("^[a-z]+([A-Z][a-z0-9]*)+$");
    static const QRegularExpression prefixed("^[A-Z]{2,}[a-z]+([A-Z][a-z0-9]*)*$");
    const QString trimmed = name.trimmed();
    return !trimmed.contains(letter) || trimmed.contains(camelCase) || trimmed.contains(prefixed);
}

QStringList unnamed(const std::vector<DesktopElement>& elements)
{
    QStringList faults;
    for (const DesktopElement& element : elements) {
        if (kActionableRoles.contains(element.role) && isMeaningless(element.name))
            faults << describe(element);
    }
    return faults;
}

/// Elements of the screen below, wherever it has moved, that are still read under those of the screen on top. Those
/// told by their content, such as a story's cell, are followed: a bar's "Close" may well be the new screen's own.
QStringList readThrough(const std::vector<DesktopElement>& below, const std::vector<DesktopElement>& elements)
{
    constexpr int kFewestWords = 3;
    const auto wasBelow = [&](const DesktopElement& element) {
        return element.name.split(' ', Qt::SkipEmptyParts).size() >= kFewestWords
            && std::ranges::any_of(
                below, [&](const DesktopElement& old) { return old.role == element.role && old.name == element.name; });
    };
    std::vector<DesktopElement> kept, added;
    for (const DesktopElement& element : elements)
        (wasBelow(element) ? kept : added).push_back(element);
    QStringList faults;
    for (const DesktopElement& old : kept) {
        for (const DesktopElement& element : added) {
            if (overlapsMuch(old.extents, element.extents))
                faults << describe(old) + " shows through " + describe(element);
        }
    }
    return faults;
}

/// A setting's choice is a toggle, or radio buttons named by the setting and the choice ("Notifications On") of which
/// one is checked.
QStringList choicesNotCheckedOnce(const std::vector<DesktopElement>& elements)
{
    QMap<QString, int> checked;
    bool toggles = false;
    for (const DesktopElement& element : elements) {
        toggles |= element.role == "check box" || element.role == "toggle button";
        if (element.role == "radio button" && element.name.contains(' ')) {
            const QString setting = element.name.section(' ', 0, -2);
            checked[setting] += element.states.contains(state::kChecked) ? 1 : 0;
        }
    }
    QStringList faults;
    if (checked.isEmpty() && !toggles)
        faults << "no setting is a choice with a checked state";
    for (auto setting = checked.begin(); setting != checked.end(); ++setting) {
        if (setting.value() != 1)
            faults << QString("%1 has %2 choices checked").arg(setting.key()).arg(setting.value());
    }
    return faults;
}

/// Elements read before, still held by the reader, that say they are visible or showing: none should while a screen
/// covers them.
QStringList seenThroughCover(test::DesktopReader& reader, const std::vector<DesktopElement>& covered)
{
    constexpr uint kDefunct = 6;
    QStringList faults;
    for (const DesktopElement& element : covered) {
        const auto words = qdbus_cast<QList<uint>>(
            reader.callElement(element.path, test::atspi::kAccessible, "GetState").arguments().value(0));
        const auto says = [&](uint bit) { return words.size() > int(bit / 32) && (words[bit / 32] >> (bit % 32)) & 1; };
        if (!says(kDefunct) && (says(state::kVisible) || says(state::kShowing)))
            faults << describe(element);
    }
    return faults;
}

/// What a reader keeps of each element from what it is told. It asks for boxes when it needs them.
QStringList heard(const std::vector<DesktopElement>& elements)
{
    QStringList lines;
    for (const DesktopElement& element : elements) {
        QStringList states;
        for (const auto& [bit, name] :
            {std::pair{state::kChecked, "checked"}, {state::kFocused, "focused"}, {state::kShowing, "showing"}}) {
            if (element.states.contains(bit))
                states << name;
        }
        lines << QString("%1 \"%2\" %3").arg(element.role, element.name, states.join(' '));
    }
    return lines;
}

/// The events in the order first told, with how often each was.
QStringList kinds(const std::vector<test::DesktopEvent>& events)
{
    QStringList kinds;
    QMap<QString, int> counts;
    for (const auto& event : events) {
        const QString kind = event.kind + (event.name.isEmpty() ? "" : " \"" + event.name.left(40) + "\"");
        if (counts[kind]++ == 0)
            kinds << kind;
    }
    for (QString& kind : kinds)
        kind += counts[kind] > 1 ? QString(" x%1").arg(counts[kind]) : "";
    return kinds;
}

bool hasName(const std::vector<DesktopElement>& elements, const QString& text)
{
    return std::ranges::any_of(elements, [&](const DesktopElement& element) { return element.name.contains(text); });
}

TEST_F(ScreenReader, ReadsEachScreenTopToBottomWithNothingCoveredAndEveryControlNamed)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return showEachScreen();

    test::DesktopReader reader;
    ASSERT_EQ(reader.complaint(), "");
    const auto application = test::relaunchAlongside(kOnTheDesktop, reader.environment());

    std::vector<DesktopElement> topStories, inbox;
    for (size_t index = 0; index < kScreens.size(); ++index) {
        const Screen& screen = kScreens[index];
        ASSERT_EQ(nextScreen(*application), screen.name) << "the application stopped short";
        SCOPED_TRACE(screen.name.toStdString());

        const auto elements = steadyReading(reader);
        const std::string tree = listing(elements);
        for (const QString& landmark : screen.landmarks)
            EXPECT_TRUE(hasName(elements, landmark)) << landmark.toStdString() << " is not read in" << tree;
        EXPECT_EQ(outOfOrder(elements), QStringList()) << tree;
        EXPECT_EQ(overlapping(elements, topStories), QStringList()) << tree;
        EXPECT_EQ(unnamed(elements), QStringList()) << tree;
        // A screen that comes takes the reader to its first element; the keyboard takes it on from there.
        const auto focused = std::ranges::count_if(
            elements, [](const DesktopElement& element) { return element.states.contains(state::kFocused); });
        EXPECT_LE(focused, 1) << tree;
        if (index > 0) {
            EXPECT_EQ(focused, 1) << tree;
            // What the reader has made of the events alone is what it reads afresh.
            (void)test::waitUntil([&] { return heard(reader.copy()) == heard(elements); }, 10s);
            EXPECT_EQ(heard(reader.copy()), heard(elements));
            const auto events = reader.takeEvents();
            EXPECT_FALSE(events.empty()) << "the reader was told nothing";
            std::printf("  told on the way to %s: %s\n", qPrintable(screen.name), qPrintable(kinds(events).join(", ")));
            if (!screen.startsAt.isEmpty()) {
                const auto start = std::ranges::find_if(
                    elements, [](const DesktopElement& element) { return element.states.contains(state::kFocused); });
                ASSERT_NE(start, elements.end()) << tree;
                EXPECT_TRUE(start->name.contains(screen.startsAt)) << describe(*start).toStdString();
                EXPECT_TRUE(std::ranges::any_of(events, [](const test::DesktopEvent& event) {
                    return event.kind == "Focus:Focus";
                })) << "the reader was not taken there";
            }
            if (screen.changesInPlace) {
                const auto count = [&](const QString& kind) {
                    return std::ranges::count_if(
                        events, [&](const test::DesktopEvent& event) { return event.kind.startsWith(kind); });
                };
                // The turns are renamings. Fresh posts of the live blog may come meanwhile, as elements of their own,
                // but the window is never emptied and filled again, as it was once for every turn.
                EXPECT_GE(count("Object:PropertyChange:accessible-name"), 3);
                EXPECT_LT(count("Object:ChildrenChanged"), ptrdiff_t(elements.size()))
                    << kinds(events).join(", ").toStdString();
            }
        }
        for (const DesktopElement& element : elements) {
            EXPECT_TRUE(element.states.contains(state::kShowing)) << describe(element).toStdString();
            EXPECT_TRUE(element.states.contains(state::kVisible)) << describe(element).toStdString();
            if (kActionableRoles.contains(element.role)) {
                EXPECT_TRUE(element.states.contains(state::kFocusable)) << describe(element).toStdString();
            }
        }

        if (index == 0) {
            topStories = elements;
            reader.keepCopy();
        } else if (!screen.isTopStories) {
            EXPECT_EQ(readThrough(topStories, elements), QStringList()) << tree;
        }
        if (screen.name == "settings") {
            EXPECT_EQ(choicesNotCheckedOnce(elements), QStringList()) << tree;
        }
        // The alert covers the inbox, whose elements live on with its views: they say neither visible nor showing
        // until it goes, and then they are read again as themselves.
        if (screen.name == "inbox after Tab") {
            inbox = elements;
        } else if (screen.name == "inbox alert") {
            EXPECT_EQ(seenThroughCover(reader, inbox), QStringList()) << tree;
        } else if (screen.name == "inbox read") {
            EXPECT_TRUE(std::ranges::any_of(elements, [&](const DesktopElement& element) {
                return std::ranges::any_of(inbox, [&](const DesktopElement& old) { return old.path == element.path; });
            })) << tree;
        }
        if (screen.name == "inbox alert") {
            // Read first, as a whole, and as a question.
            ASSERT_FALSE(elements.empty());
            // The desktop's alert role, under the name that the toolkit gives it.
            EXPECT_EQ(elements.front().role, "alert message") << tree;
            EXPECT_EQ(elements.front().name, kMarkAllQuestion) << tree;
            EXPECT_EQ(elements.front().description, "2 choices: Yes. No.") << tree;
        }
        files::write(readPath(index), {});
    }
    EXPECT_EQ(application->wait(120s), 0);
}

TEST_F(ScreenReader, TheAccessibilityBusKeepsOffTheDesktopTheTestsRunOn)
{
    // As on a developer's desktop, where the bus would otherwise announce itself on the developer's display.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4242");
    test::DesktopReader reader;
    display.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", display);
    ASSERT_EQ(reader.complaint(), "");

    const QStringList environment = reader.accessibilityBusEnvironment();
    ASSERT_FALSE(environment.isEmpty());
    const auto valueOf = [&](const QString& name) {
        const QStringList found = environment.filter(QRegularExpression('^' + name + '='));
        return found.isEmpty() ? std::optional<QString>() : found.front().mid(name.size() + 1);
    };
    EXPECT_EQ(valueOf("DISPLAY"), std::nullopt);
    EXPECT_EQ(valueOf("WAYLAND_DISPLAY"), std::nullopt);
    ASSERT_TRUE(valueOf("XDG_RUNTIME_DIR"));
    EXPECT_TRUE(valueOf("XDG_RUNTIME_DIR")->startsWith(test::home())) << valueOf("XDG_RUNTIME_DIR")->toStdString();
}

} // namespace
} // namespace vzt
