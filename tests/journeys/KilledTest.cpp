#include "app/VZTAppDelegate.h"
#include "app/shell/VZTViewDeckController.h"
#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/application/Journey.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <iostream>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

constexpr news::KnownItem kStory = news::kPlainStory;
/// Marks the lines that the worker means for the test, among the test framework's own.
constexpr char kMark[] = "@@ ";

/// What the reader has changed, by what changed it: "star" (the saved story and the followed topics) and "order".
QJsonObject currentState()
{
    auto& store = VZTAlertCenterDataManager::sharedManager();
    return {{"star",
                QJsonObject{{"starred", store.itemGuidIsStarred(kStory.id)},
                    {"slugs", QJsonObject::fromVariantMap(store.slugs())}}},
        {"order", QJsonObject::fromVariantMap(VZTAppSettings::sectionsOrdering())}};
}

void report(const QString& what, const QJsonValue& value = {})
{
    const QByteArray json = QJsonDocument(QJsonObject{{"value", value}}).toJson(QJsonDocument::Compact);
    std::cout << kMark << what.toStdString() << ' ' << json.toStdString() << std::endl;
}

/// A reader who saves and unsaves a story and reorders the sections until the process is killed. It reports what it
/// found at the start, each change that it begins, and each change once the screen shows it done.
class Killed : public test::Journey {
protected:
    void work()
    {
        ASSERT_EQ(open(), kDone);
        report("found", currentState());
        for (;;) {
            report("doing", "star");
            ASSERT_EQ(
                driver.run(
                    QString("tap Menu\nwait Business\nskip 1\ntap Business\ntap '%1'\nwait Save").arg(kStory.headline)),
                kDone);
            const bool starred = driver.sees("Unsave");
            ASSERT_EQ(driver.run(starred ? "tap Unsave\ngone Unsave" : "tap Save\nwait Unsave"), kDone);
            report("done", currentState());

            report("doing", "order");
            // The handle of the second section, up by one row.
            ASSERT_EQ(driver.run("tap Back\ntap Menu\nwait Business\nskip 1\ndrag 308 218 308 170 800\n"
                                 "tap 'Top Stories'"),
                kDone);
            ASSERT_TRUE(driver.waitUntil([&] { return !application->viewDeckController()->isLeftSideOpen(); }));
            report("done", currentState());
        }
    }

    /// Runs the worker on this home, kills it `life` of real time after it has opened, and answers what it reported.
    static QList<std::pair<QString, QJsonValue>> runWorker(Seconds life)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(test::kStageVariable, "worker");
        const auto* current = testing::UnitTest::GetInstance()->current_test_info();
        QProcess worker;
        worker.setProcessEnvironment(environment);
        worker.setProcessChannelMode(QProcess::SeparateChannels);
        worker.setStandardErrorFile(QProcess::nullDevice());
        worker.start(QCoreApplication::applicationFilePath(),
            {QString("--gtest_filter=%1.%2").arg(current->test_suite_name(), current->name())});
        EXPECT_TRUE(worker.waitForStarted());

        // The clock starts once it has opened, since the lines that it reports then can be checked.
        constexpr Seconds kOpeningPatience = 60s;
        QDeadlineTimer deadline(std::chrono::round<std::chrono::milliseconds>(kOpeningPatience));
        QList<std::pair<QString, QJsonValue>> lines;
        QByteArray output;
        while (!deadline.hasExpired() && worker.state() == QProcess::Running) {
            worker.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
            output += worker.readAllStandardOutput();
            for (qsizetype end = output.indexOf('\n'); end >= 0; end = output.indexOf('\n')) {
                const QByteArray line = output.left(end);
                output.remove(0, end + 1);
                if (!line.startsWith(kMark))
                    continue;
                const QList<QByteArray> parts = line.mid(qsizetype(strlen(kMark))).split(' ');
                if (parts.size() != 2)
                    continue;
                lines.append({parts[0], QJsonDocument::fromJson(parts[1]).object()["value"]});
                if (lines.size() == 1)
                    deadline.setRemainingTime(std::chrono::round<std::chrono::milliseconds>(life));
            }
        }
        EXPECT_EQ(worker.state(), QProcess::Running) << "the worker ended by itself";
        worker.kill();
        worker.waitForFinished();
        return lines;
    }
};

TEST_F(Killed, WhatItShowedDoneOutlivesAKillAtAnyMoment)
{
    if (test::relaunchStage() == "worker")
        return work();

    files::write(test::relaunchConfigurationPath(), configuration::toIni(configuration::all()));
    QRandomGenerator random(22);
    constexpr int kKills = 4;
    QJsonObject saved;
    QString pending;
    int changesShownDone = 0;
    for (int round = 0; round <= kKills; ++round) {
        SCOPED_TRACE(round);
        // The last round only looks at what the others left.
        const Seconds life = round == kKills ? 0s : Seconds(1 + random.bounded(9.0));
        const auto lines = runWorker(life);
        ASSERT_FALSE(lines.isEmpty()) << "the worker never opened";
        ASSERT_EQ(lines.front().first, "found");

        const QJsonObject found = lines.front().second.toObject();
        for (const QString change : {"star", "order"}) {
            if (saved.contains(change) && change != pending) {
                EXPECT_EQ(found[change], saved[change]) << change.toStdString() << " after a kill";
            }
        }
        saved = found;
        pending.clear();
        for (const auto& [what, value] : lines.mid(1)) {
            if (what == "doing")
                pending = value.toString();
            else if (what == "done")
                saved = value.toObject(), pending.clear(), ++changesShownDone;
        }
    }
    EXPECT_GT(changesShownDone, 0) << "every kill came before the reader had changed anything";
}

} // namespace
} // namespace vzt
