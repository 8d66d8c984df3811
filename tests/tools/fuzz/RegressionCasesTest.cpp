/*
 * Feeds the fuzz targets three kinds of input: cases kept in folders, each target's own seeds, and
 * the files that writeStoredSeeds makes from served ones. What a target's read gives back is never
 * looked at, so a case passes when the call returns. The stored files are also read with the
 * application's own classes, which shows that the seeds hold real content. prepareTargets comes
 * first in each test, before a target is looked up or used.
 */
#include "tools/fuzz/StoredSeeds.h"
#include "tools/fuzz/Targets.h"

#include "content/config/VZTConfig.h"
#include "networking/cache/KPCachedNetworkResponse.h"
#include "platform/foundation/Files.h"
#include "radio/store/categories/CachedStationListingDAO.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vzt::fuzz {
namespace {

/// Each folder of cases is named after the target that read its inputs when they broke something.
const QString kCases = QStringLiteral(VZT_FUZZ_CASES);

TEST(RegressionCases, EachReadsWithoutFaultThroughItsTarget)
{
    prepareTargets();
    int count = 0;
    for (const QString& name : QDir(kCases).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Target* target = targetNamed(name);
        ASSERT_NE(target, nullptr) << "no target reads the cases in " << qPrintable(name);
        for (QDirIterator files(kCases + '/' + name, QDir::Files); files.hasNext(); ++count) {
            const QString path = files.next();
            SCOPED_TRACE(qPrintable(path));
            // A file that cannot be read reaches the target as no bytes, yet is still counted.
            target->read(files::read(path).value_or(QByteArray()));
        }
    }
    // A wrong or empty folder would run neither loop and pass without this.
    EXPECT_GT(count, 0);
}

TEST(Targets, ReadTheirOwnSeedsAndNothingAtAll)
{
    prepareTargets();
    for (const Target& target : targets()) {
        SCOPED_TRACE(qPrintable(target.name));
        EXPECT_FALSE(target.seeds.isEmpty());
        target.read({});
        for (const QByteArray& seed : target.seeds)
            target.read(seed);
    }
}

TEST(StoredSeeds, AreWhatTheApplicationReadsBack)
{
    prepareTargets();
    const QTemporaryDir folder;
    // The refresh rate of 120 is followed through: served here as JSON, stored by
    // writeStoredSeeds, and read back from config-0 below.
    files::write(folder.path() + "/served/config",
        R"({"config":{"terms":"http://127.0.0.1/terms","alerts":{"title":"Alerts","refreshRate":120}}})");
    ASSERT_GT(writeStoredSeeds(folder.path(), folder.path() + "/stored"), 0);

    const QString stored = folder.path() + "/stored/";
    const auto config = unarchived<VZTConfig>(archive::readFile(stored + "config-0", VZTConfig::archiveClasses()));
    ASSERT_TRUE(config);
    ASSERT_TRUE(config->alerts());
    EXPECT_EQ(config->alerts()->refreshRate(), 120);
    const auto response = unarchived<KPCachedNetworkResponse>(
        archive::readFile(stored + "response-0", KPCachedNetworkResponse::archiveClasses()));
    ASSERT_TRUE(response && response->urlResponse);
    EXPECT_FALSE(response->body().isEmpty());
    EXPECT_TRUE(response->urlResponse->headers.contains("ETag"));
    const QStringList names = QDir(stored).entryList(QDir::Files);
    // One listing with something recently played is enough. The name is checked first, so that
    // files of other kinds are not loaded as listings.
    EXPECT_TRUE(std::ranges::any_of(names, [&](const QString& name) {
        return name.startsWith("listing") && radio::CachedStationListingDAO{stored + name}.load()->recentlyPlayed();
    }));
    for (const char* kind : {"response-0", "index-0", "catalogue-0", "presets-0", "cookies-0"})
        EXPECT_TRUE(names.contains(kind)) << kind << " is missing from " << qPrintable(names.join(' '));
    // Each of these targets reads every stored file, so it also meets the other kinds, such as
    // cookies-0 in the archive target.
    for (const Target* target : {targetNamed("archive"), targetNamed("cache"), targetNamed("cookies")})
        for (const QString& name : names)
            target->read(files::read(stored + name).value_or(QByteArray()));
}

} // namespace
} // namespace vzt::fuzz
