/*
 * Applies a settings document and compares what Settings and Prefs hold afterwards: for a full
 * document, a nearly empty one and unusable ones. The first test runs in two processes, the second
 * of which applies the copy that the first left in Prefs. Success and failure are also announced
 * by notifications, so the logs are set up before the document is applied.
 */
#include "radio/base/settings/SettingsDocument.h"
#include "radio/base/bus/NotificationNames.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "tests/support/Testing.h"

namespace vzt::radio {
namespace {

// The first line is not XML and has to be skipped before parsing. The rest packs in edge cases: a
// repeated area, one without a name, a zero weight, a blank lock time and a nested login.
const QByteArray kDocument = R"(the first line is <not read
<Settings>
  <prompts><welcometour/></prompts>
  <ads>
    <networks>
      <network id="admarvel">
        <fetchLock> </fetchLock><dismissalLock>12</dismissalLock>
        <areas>
          <area name="top"><size name="wide" weight="3"/><size name="none" weight="0"/></area>
          <area><size name="stray" weight="1"/></area>
          <area name="top"><size name="tall" weight="2"/></area>
        </areas>
      </network>
      <network id="other"><fetchLock>99</fetchLock></network>
    </networks>
    <banner present="false" networks="admarvel, b,,c" tier="1 2" showOn="s10,s20" minDismissLockout="30"/>
    <video present="0" maxDisplayInterval="600"/>
  </ads>
  <Banner autoDismissTime="8"/>
  <resources><help><video> http://help.test/<![CDATA[x]]></video><station stationid="sid=1"/></help></resources>
  <session><aysl anon="0" basic="3"/><login allowAnon="yes"/><nested><login allowAnon="no"/></nested></session>
  <preferences><prefetching allow="true" default="true"/></preferences>
</Settings>)";

TEST(SettingsDocument, IsAppliedAndReusedAtTheNextStart)
{
    const test::NotificationLog successes(kNotifyFetchSettingsSuccess);
    ASSERT_TRUE(applySettingsDocument(
        test::isRelaunched() ? Prefs::getPrefForKey(kPrefSettingsCache).toByteArray() : kDocument));
    EXPECT_TRUE(successes.waitFor());

    const Settings& settings = Settings::sharedSettings();
    // The mere presence of the welcometour element turns the tour off.
    EXPECT_FALSE(settings.canShowWelcomeTour);
    // For the present attribute "false" still counts as on, whereas "0" counts as off.
    EXPECT_TRUE(settings.displayBannerAdsSetting);
    EXPECT_FALSE(settings.displayInterstitialAdsSetting);
    // Blanks are trimmed and the empty entry between the two commas is dropped.
    EXPECT_EQ(settings.bannerAdNetworks, (QSet<QString>{"admarvel", "b", "c"}));
    EXPECT_EQ(settings.bannerAdTiers, (QSet{1, 2}));
    // The video element names no tiers, so the defaults apply.
    EXPECT_EQ(settings.interstitialAdTiers, Settings::defaultAdTiers());
    EXPECT_EQ(settings.bannerAdDisplayTriggers, (QSet{10, 20}));
    EXPECT_EQ(settings.bannerAdMinDismissLockoutInterval, 30);
    EXPECT_EQ(settings.bannerAdDismissTime, 8);
    EXPECT_EQ(settings.interstitialAdMaxDisplayInterval, 600);
    // The two "top" areas merge into one. The size of weight 0 and the area without a name are
    // left out.
    EXPECT_EQ(settings.adMarvelAreas, (QMap<QString, AdArea>{{"top", {true, {{"wide", 3}, {"tall", 2}}}}}));
    // A blank value falls back to 5; the 99 belongs to another network.
    EXPECT_EQ(settings.adMarvelFetchLockTimeout, 5);
    EXPECT_EQ(settings.adMarvelDismissalLockTimeout, 12);
    // The leading space is kept and the CDATA part ignored.
    EXPECT_EQ(settings.helpVideoUrl, " http://help.test/");
    EXPECT_EQ(settings.helpStationId, "sid=1");
    // A zero falls back to the default of two hours. The 3 for basic means hours, hence 10,800
    // seconds.
    EXPECT_EQ(settings.ayslTimeoutAnonymous, 7200);
    EXPECT_EQ(settings.ayslTimeoutBasic, 10800);
    // The deeper login element with "no" must not override the one directly under session.
    EXPECT_TRUE(settings.anonymousLoginAllowed);
    EXPECT_TRUE(settings.prefetchingAllowed());
    EXPECT_TRUE(Prefs::getBoolPrefForKey(kPrefPrefetchEnabled));
    EXPECT_TRUE(test::isRelaunched() || test::relaunch());
}

TEST(SettingsDocument, AnEmptyOneResetsAllButTheAreasTimeoutsAndOverrides)
{
    ASSERT_TRUE(applySettingsDocument(kDocument));
    Prefs::setSetPref(QSet{7}, kPrefDebugBannerAdTiers);
    Prefs::setBoolPref(true, kPrefDebugInterstitialAdPresent);
    // Well-formed XML is accepted even with this root, but its login entry has no effect.
    ASSERT_TRUE(applySettingsDocument("\n<Other><session><login allowAnon='1'/></session></Other>"));

    const Settings& settings = Settings::sharedSettings();
    EXPECT_TRUE(settings.canShowWelcomeTour);
    EXPECT_FALSE(settings.displayBannerAdsSetting);
    EXPECT_FALSE(settings.anonymousLoginAllowed);
    EXPECT_EQ(settings.helpStationId, std::nullopt);
    // Areas and timeouts keep the values of the document before, while the two debug preferences
    // set above win over what the new one would give.
    EXPECT_TRUE(settings.isAdMarvelAreaEnabled("top"));
    EXPECT_EQ(settings.ayslTimeoutBasic, 10800);
    EXPECT_EQ(settings.bannerAdTiers, QSet{7});
    EXPECT_TRUE(settings.displayInterstitialAdsSetting);
    EXPECT_TRUE(Prefs::getBoolPrefForKey(kPrefPrefetchEnabled));
}

TEST(SettingsDocument, AGarbledOneChangesNothingAndIsNotKept)
{
    const test::NotificationLog failures(kNotifyFetchSettingsFailure);
    // Nothing follows the first line in the first three bodies, the fourth is cut short, and the
    // fifth has an invalid UTF-8 byte in the line that is otherwise skipped.
    for (const char* body : {"", "<Settings/>", "\n", "\n<Settings><session>", "\xFF\n<Settings/>"}) {
        ASSERT_TRUE(applySettingsDocument(kDocument));
        EXPECT_FALSE(applySettingsDocument(body)) << body;
        EXPECT_TRUE(Settings::sharedSettings().anonymousLoginAllowed);
        // The good document was cached just before. A failure removes that copy but leaves the
        // settings in memory as they were.
        EXPECT_FALSE(Prefs::keyExists(kPrefSettingsCache));
    }
    EXPECT_TRUE(failures.waitFor(5));
}

} // namespace
} // namespace vzt::radio
