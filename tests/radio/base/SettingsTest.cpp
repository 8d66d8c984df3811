/*
 * Checks what the radio remembers and what it derives from that: preferences, hosts, user agents,
 * audio formats, connection state, prompts, remote values, device identity and session times. Most
 * tests go through shared instances, so a value set early in a test still holds further down, and
 * the order of the checks matters. The restart test runs the program again to see what was saved
 * on disk.
 */
#include "radio/base/settings/Settings.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Indicators.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/Network.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/device/RQDeviceUniqueIdentifier.h"
#include "radio/base/device/RQSession.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/http/RQReachability.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/RQDontShowAgainSetting.h"
#include "radio/base/settings/RQRemoteConfiguration.h"
#include "tests/support/Testing.h"

#include <QFile>

namespace vzt::radio {
namespace {

Settings& settings()
{
    return Settings::sharedSettings();
}

QString preferencesFile()
{
    return files::libraryDirectory() + "/Preferences/" + bundle::identifier() + ".plist";
}

TEST(RadioPrefs, ConvertOldSwitchesAndResetSelectively)
{
    // Written past Prefs, the way old string switches are stored. The comparison respects case:
    // "yes" is on, "Yes" is off.
    UserDefaults::standard().setValue(kPrefVolumeNormalization, "Yes");
    UserDefaults::standard().setValue(kPrefExtraBuffering, "yes");
    EXPECT_FALSE(Prefs::getBoolPrefForKey(kPrefVolumeNormalization));
    EXPECT_TRUE(Prefs::getBoolPrefForKey(kPrefExtraBuffering));

    for (const auto key : {kPrefLastStation, kPrefSessionCookies, kPrefPermanentUUID})
        Prefs::setPref("value", key);
    // A stored string is not turned into a set.
    EXPECT_EQ(Prefs::getSetPrefForKey(kPrefLastStation), std::nullopt);
    Prefs::deleteAllPrefs(Prefs::Cookies);
    EXPECT_FALSE(Prefs::keyExists(kPrefSessionCookies));
    EXPECT_TRUE(Prefs::keyExists(kPrefLastStation));
    // Each group deletes its own keys. The permanent identifier is in neither, so it survives
    // both.
    Prefs::deleteAllPrefs(Prefs::ListenerChoices);
    EXPECT_FALSE(Prefs::keyExists(kPrefLastStation));
    EXPECT_TRUE(Prefs::keyExists(kPrefPermanentUUID));
    // It was off through the old "Yes"; the reset brings back its default, which is on.
    EXPECT_TRUE(Prefs::getBoolPrefForKey(kPrefVolumeNormalization));
}

TEST(RadioPrefs, AreOwnerOnlySurviveARestartAndStartAfreshWhenDamaged)
{
    const QVariantList searches = {QVariantMap{{"name", "News"}}};
    // The test runs in three processes: the first writes, "intact" reads the same file, and
    // "damaged" starts from a broken one.
    if (test::relaunchStage() == "intact") {
        EXPECT_EQ(Prefs::getArrayPrefForKey(kPrefRecentSearches), searches);
        EXPECT_EQ(settings().beaconSession(), 2);
        EXPECT_EQ(RQSession::sharedSession().sessionStartCount(), 2);
        EXPECT_EQ(settings().getWWWDomain(), "www.other.test");
        EXPECT_EQ(settings().permanentId(), "older");
        return;
    }
    // The first run and the damaged one both count from 1. Asking twice gives the same number,
    // because starts are counted, not calls.
    EXPECT_EQ(settings().beaconSession(), 1);
    EXPECT_EQ(settings().beaconSession(), 1);
    EXPECT_EQ(RQSession::sharedSession().sessionStartCount(), 1);
    if (test::relaunchStage() == "damaged")
        return;

    Prefs::setPref(searches, kPrefRecentSearches);
    Prefs::setPref("older", kPrefPermanentUUID);
    settings().setDomain("other.test");
    // Preferences reach the disk later, so the file may be missing or out of date before this
    // returns.
    UserDefaults::waitUntilSaved();
    // A missing file has no permission bits and would pass the check below.
    ASSERT_TRUE(QFile::exists(preferencesFile()));
    EXPECT_FALSE(QFile::permissions(preferencesFile()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(test::relaunch("intact"));
    files::write(preferencesFile(), "<plist><dict><key>");
    EXPECT_TRUE(test::relaunch("damaged"));
}

TEST(RadioSettings, BuildsHostsAndUserAgents)
{
    EXPECT_EQ(settings().getWWWDomain(), "");
    configuration::setValue("radio/domain", "radio.test");
    settings().setDomain("other.test");
    // Drops the override instead of storing the production domain as a new one.
    settings().setDomainToProductionDomain();
    EXPECT_EQ(settings().termsUrl(), "http://www.radio.test/terms");
    EXPECT_FALSE(Prefs::keyExists(kPrefOverrideDomain));

    // Without a configured carrier the field reads "unknown".
    EXPECT_EQ(settings().clientUserAgent(), "##_" + hardwareModel() + "_unknown_9.0_dizar_en_3.0.39_APL001");
    configuration::setValue("radio/carrier", "Big Tel_co");
    settings().clientApplication = "ab";
    // Underscores separate the fields, so the blank and the underscore in the carrier become
    // hyphens.
    EXPECT_TRUE(settings().clientUserAgent().endsWith("_Big-Tel-co_9.0_dizar_en_3.0.39_APL001_ab"));
    EXPECT_TRUE(settings().nativeUserAgent().startsWith("Mozilla/5.0 (iPhone; U; CPU iPhone OS 9_0 like"));
    EXPECT_TRUE(settings().isClientLaunchUrl("drovell://play"));
    // The scheme alone is not enough; the two slashes are required.
    EXPECT_FALSE(settings().isClientLaunchUrl("drovell:play"));
}

TEST(RadioSettings, FollowsTheAccountLevel)
{
    using enum AudioFormatType;
    // Differs from the 28,800 of the level below, so the last case shows that the setting is read.
    settings().ayslTimeoutPremium = 30000;
    settings().setCurrentAudioFormatType(MP3_320);
    // The levels sit on both sides of each step: timeouts change at 1, 5 and 10, and the chosen
    // 320 format is granted from 5 on.
    const std::tuple<int, unsigned, AudioFormatType> cases[] = {{0, 7200, MP3_128}, {1, 14400, MP3_128},
        {4, 14400, MP3_128}, {5, 28800, MP3_320}, {9, 28800, MP3_320}, {10, 30000, MP3_320}};
    for (const auto& [level, timeout, format] : cases) {
        // The level is copied, since the source stays installed after this turn of the loop.
        settings().setAccountLevelSource([level = level] { return level; });
        EXPECT_EQ(settings().currentAyslTimeout(), timeout) << level;
        EXPECT_EQ(settings().currentAudioFormatType(), format) << level;
    }
    // Wins over both the chosen format and level 10, left from the last case.
    settings().forceLowBitRate = true;
    EXPECT_EQ(settings().currentAudioFormatTypeString(), "AACv1_64");
}

TEST(RadioSettings, FollowsTheNetworkAndKeepsTheDeviceAwake)
{
    std::vector<bool> connected;
    const auto subscription
        = settings().observeNetworkConnectionType([&] { connected.push_back(settings().haveNetworkConnection()); });
    for (const bool offline : {true, false}) {
        http::network::setOffline(offline);
        test::settle();
    }
    settings().refreshReachability();
    settings().setDebugForceNoNetwork(true);
    // Going offline and online gives false and true. The refresh reports again although nothing
    // changed, and the forced outage adds the last false without waiting.
    EXPECT_THAT(connected, testing::ElementsAre(false, true, true, false));

    Prefs::setBoolPref(true, kPrefPreventSleep);
    EXPECT_TRUE(indicators::isIdleTimerDisabled());
    // The preference and the sync are separate reasons to stay awake; the idle timer returns once
    // both are gone.
    settings().setPreventSleepForSync(true);
    Prefs::setBoolPref(false, kPrefPreventSleep);
    EXPECT_TRUE(indicators::isIdleTimerDisabled());
    settings().setPreventSleepForSync(false);
    EXPECT_FALSE(indicators::isIdleTimerDisabled());
}

TEST(RadioReachability, ReadsFlags)
{
    // Bit 0x2 alone gives 1. Adding 0x4 makes it 0, unless 0x20 or 0x8 is set too, and 0x10 undoes
    // that again. Bit 0x40000 gives 2 even then, but nothing without 0x2.
    const std::pair<unsigned, int> cases[]
        = {{0x2, 1}, {0x6, 0}, {0x26, 1}, {0xE, 1}, {0x36, 0}, {0x40036, 2}, {0x40000, 0}};
    for (const auto& [flags, status] : cases)
        EXPECT_EQ(int(RQReachability::networkStatusForFlags(flags)), status) << flags;
    // The same flags that give 1 above are not enough for the local check.
    EXPECT_EQ(RQReachability::localWiFiStatusForFlags(0x2), NetworkStatus::NotReachable);
    EXPECT_EQ(RQReachability::reachabilityForLocalWiFi()->currentReachabilityStatus(), NetworkStatus::ReachableViaWiFi);
}

TEST(RadioPrompts, CountDownUntilDisabled)
{
    using namespace RQDontShowAgainSetting;
    for (const auto& [reshow, expected] : {std::pair{0, 0}, {2, 2}, {kReshowForever, 5}}) {
        // One id for each case, so that no countdown carries over to the next.
        const QString id = "drovell_prompt" + QString::number(reshow);
        int shown = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Repeated on each attempt, so it must not restart a countdown under way: with 2, the
            // prompt shows twice and then stays away.
            setupDontShowAgainId(id, reshow);
            shown += !hasDisabledDontShowAgainId(id);
            modifyDontShowAgainId(id, false);
        }
        EXPECT_EQ(shown, expected);
        // Disables at once, even a prompt that would return forever.
        modifyDontShowAgainId(id, true);
        EXPECT_TRUE(hasDisabledDontShowAgainId(id));
    }
}

TEST(RadioRemoteConfiguration, FallsBackToDefaultsAndPrefersOverrides)
{
    auto& remote = RQRemoteConfiguration::defaultConfiguration();
    // Blanks around a number are trimmed, words match in any case, and a number counts as true
    // unless it is 0. "12a" and "on" are neither.
    const std::tuple<const char*, int, std::optional<bool>> cases[]
        = {{" 12 ", 12, true}, {"12a", -1, {}}, {"0", 0, false}, {"TRUE", -1, true}, {"No", -1, false}, {"on", -1, {}}};
    for (const auto& [text, integer, boolean] : cases) {
        remote.setConfigurationDictionary({{"value", text}});
        EXPECT_EQ(remote.integerValueForName("value", -1), integer) << text;
        // Trying both fallbacks tells a value that was not understood from a real true or false.
        for (const bool fallback : {false, true})
            EXPECT_EQ(remote.boolValueForName("value", fallback), boolean.value_or(fallback)) << text;
    }

    QString ran;
    const auto run = [&] {
        RQABTestBehavior::runTest("tour", "a", {{"a", [&] { ran += 'a'; }}, {"b", [&] { ran += 'b'; }}});
    };
    remote.setConfigurationDictionary({{"tour", "b"}});
    // "unknown" and 3 name no branch, so the default "a" runs. An empty override lets the remote
    // "b" through, as does the reset afterwards: "abab".
    for (const QVariant& forced : {QVariant("unknown"), QVariant(), QVariant(3)}) {
        remote.setDebugOverride(forced, "tour");
        run();
    }
    remote.resetDebugOverrides();
    run();
    EXPECT_EQ(ran, "abab");
}

TEST(RadioDevice, IdentifiesAndClassifiesItself)
{
    using namespace RQDeviceUniqueIdentifier;
    // en0 comes before en1, and en1 before other names, whatever their order in the list.
    EXPECT_EQ(getBestMacAddress({{"aa", "1"}, {"en1", "2"}, {"en0", "3"}}), "3");
    EXPECT_EQ(getBestMacAddress({{"aa", "1"}, {"en1", "2"}}), "2");
    EXPECT_THAT(settings().permanentId().toStdString(), testing::MatchesRegex("[0-9a-f]{32}"));
    // Even without any address an identifier results, the same one that semiPermanentId() reports.
    EXPECT_EQ(getUniqueIdentifier(getBestMacAddress({})), settings().semiPermanentId());

    // The simulator's name gives type 0 and still allows prefetching.
    const std::tuple<const char*, int, bool> models[] = {{"iPad2,2", 19, true}, {"iPhone3,1", 17, false},
        {"iPhoneSim", 0, true}, {"iPod4,1", 5, false}, {"iPod7,1", 6, true}, {"iPhone6,2", 21, true}};
    for (const auto& [model, type, prefetches] : models) {
        EXPECT_EQ(deviceType(model), type);
        EXPECT_EQ(canSupportPrefetching(model), prefetches) << model;
    }
    device::setSystemVersion("9.3");
    // Versions compare by number; as text, "9.3" would come after "10.0".
    EXPECT_TRUE(isIOSVersionLessThan("10.0"));
}

TEST(RadioSession, MeasuresTimeAgainstClocksThatDisagree)
{
    clock::setFrozen(true);
    clock::setNow(QDateTime::fromSecsSinceEpoch(kReferenceDateSince1970 + 5000));
    EXPECT_EQ(serverDate(), clock::now());
    // The fraction is cut off, not rounded: 90.9 seconds become 90.
    setReferenceServerTimeWithTimeIntervalSince1970(clock::secondsSince1970() + 90.9);
    EXPECT_EQ(serverDate(), clock::now().addSecs(90));

    RQSession& session = RQSession::sharedSession();
    // With no progress recorded yet, time counts from the reference date, 5000 seconds ago.
    EXPECT_EQ(session.timeElapsedSinceLastAudioProgress(), 5000s);
    session.resetLastAudioProgress();
    session.resetTimeElapsedSinceLastPlayStart();
    // The clock is set back to 4000 seconds after the reference date, and the play start, being
    // reset, counts from there.
    clock::setNow(clock::now().addSecs(-1000));
    EXPECT_EQ(session.timeElapsedSinceLastPlayStart(), 4000s);
    // The last progress now lies 1000 seconds ahead, which reads as 0. Reading also moves the mark
    // to the present; otherwise 7 seconds later it would still lie ahead.
    EXPECT_EQ(session.timeElapsedSinceLastAudioProgress(), 0s);
    clock::advance(7s);
    EXPECT_EQ(session.timeElapsedSinceLastAudioProgress(), 7s);
}

} // namespace
} // namespace vzt::radio
