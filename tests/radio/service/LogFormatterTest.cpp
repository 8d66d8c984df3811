/*
 * Checks the text document that is built from a user's description, facts about the application
 * and the two log files, by writing the logs first and then looking for the sections in their
 * order.
 */
#include "platform/foundation/Files.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/service/RQLogFormatter.h"
#include "tests/support/Testing.h"

namespace vzt::radio {
namespace {

QByteArray document(const QString& description)
{
    QByteArray data;
    RQLogFormatter::appendLogOutputToData(data, description);
    return data;
}

TEST(LogFormatter, TheDocumentHoldsTheFactsAndThePreviousLogFirst)
{
    // The names come newest first while the document runs from old to new: logs[1] becomes LOGFILE
    // 1 and logs[0] becomes LOGFILE 2. The second is compared with what the file holds when read
    // back.
    const QStringList logs = RQStoragePaths::getLogFilenames();
    ASSERT_TRUE(files::write(logs[0], "current line\n"));
    ASSERT_TRUE(files::write(logs[1], "previous line\n"));

    const QByteArray text = document("It stopped");
    EXPECT_TRUE(text.startsWith("*** USER DESCRIPTION ***\nIt stopped\n\n*** DATA ***\nApplication: Drovell Radio\n"));
    EXPECT_TRUE(text.contains("\nTier: 0\nEffective Tier: 0\n"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("\nBattery State: "));
    const qsizetype first = text.indexOf("LOGFILE 1\n--------------------\nprevious line\n");
    const qsizetype second = text.indexOf("LOGFILE 2\n--------------------\n" + *files::read(logs[0]));
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(text.endsWith("\n\nLOG END\n--------------------\n"));

    // A description outside ASCII adds only its line's end, and a missing log only its header.
    files::remove(logs[1]);
    const QByteArray later = document("café");
    EXPECT_TRUE(later.startsWith("*** USER DESCRIPTION ***\n\n\n*** DATA ***\n"));
    EXPECT_TRUE(later.contains("LOGFILE 1\n--------------------\nLOGFILE 2\n"));
}

} // namespace
} // namespace vzt::radio
