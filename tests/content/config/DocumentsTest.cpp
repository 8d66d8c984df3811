/*
 * Parses sample JSON into configurations, sections and live blogs and checks the values, the
 * archive and the rules that depend on the clock. One set of expectations serves both the parsed
 * configuration and its restored copy, so a field lost in the archive fails there. Another group
 * damages the samples one part at a time and uses each result, to show that no single field is
 * required for reading. The live blog's dismissal is followed across a relaunch.
 */
#include "content/config/VZTConfig.h"
#include "content/config/VZTModelDescriptor.h"
#include "content/config/VZTRadioConfigResponse.h"
#include "content/model/VZTLiveBlog.h"
#include "content/model/VZTSectionResponse.h"
#include "mapping/KPJSONModelSerializer.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/content/config/SampleFeeds.h"
#include "tests/support/Testing.h"

#include <QJsonDocument>

#include <thread>

namespace vzt {
namespace {

// Only the value is returned and the rest of the result is dropped, so callers that expect a
// failure look for null.
template <class Root>
std::shared_ptr<Root> parse(const QByteArray& json)
{
    return KPJSONModelSerializer(VZTModelDescriptor::newsSchema()).modelFromData<Root>(json).value;
}

std::shared_ptr<VZTConfig> sampleConfig()
{
    return parse<VZTStartupResponse>(samples::kConfiguration)->config();
}

// Goes all the way to bytes and back, so it also covers the list of classes that the archive is
// read with.
std::shared_ptr<VZTConfig> restored(const std::shared_ptr<VZTConfig>& config)
{
    return unarchived<VZTConfig>(
        archive::fromData(archive::toData(archived(config)).value(), VZTConfig::archiveClasses()));
}

// A failed fatal assertion leaves only this function; the test that called it goes on.
void expectSampleValues(const VZTConfig& config)
{
    ASSERT_EQ(config.sections().size(), 3u);
    // The parameters are appended to the address from the feed, which stays available as the naked
    // one. Further down, an address without a query gets its question mark first, as in
    // "sat?&text=full&view=json", and an empty address stays empty.
    EXPECT_EQ(config.sections()[0]->url(), "http://a.example/a?x&text=full&view=json");
    EXPECT_EQ(config.sections()[0]->nakedUrl(), "http://a.example/a?x");
    EXPECT_EQ(config.sections()[0]->fontSize(), VZTPageItem::FontSize::Small);
    const auto videoPage = std::dynamic_pointer_cast<VZTVideoPageItem>(config.sections()[1]);
    ASSERT_TRUE(videoPage);
    // Joining the four texts checks all of them in one comparison.
    EXPECT_EQ(videoPage->sectionId() + videoPage->featureURL() + videoPage->sectionsURL() + videoPage->showsURL(),
        "videofsw");
    EXPECT_EQ(config.sections()[2]->modelClass().name, "VZTPageItem");
    EXPECT_TRUE(config.sections()[2]->external());
    EXPECT_EQ(config.shows().at(0)->show(), "dawn");
    EXPECT_EQ(config.topStories()->saturdayMorningUrl(), "sat?&text=full&view=json");
    EXPECT_EQ(config.topStories()->saturdayMorningUrlAdSectionId(), "sat");
    EXPECT_EQ(config.topStories()->sundayMorningUrl(), "");
    EXPECT_FALSE(config.bestReads());
    EXPECT_EQ(config.alerts()->refreshRate(), 30);
    EXPECT_EQ(config.alerts()->sectionId(), "");
    EXPECT_EQ(config.video()->sectionsURL(), "sections?&text=full");
    EXPECT_EQ(config.dayparts().at(1)->dayOfWeekComponent(), 7);
    EXPECT_EQ(config.dayparts().at(1)->schedule().at(0)->startTime(), 6);
    EXPECT_EQ(config.events().at(0)->threshhold(), 5);
    EXPECT_EQ(config.events().at(0)->collectionPlatforms()->pushTagName(), "fan");
    EXPECT_EQ(config.events().at(1)->threshhold(), -1);
    EXPECT_EQ(config.ad()->networkID() + config.ad()->liveVideoCSID() + config.ad()->bannerWidth(), "42live320");
    EXPECT_EQ(config.inboxAnalytics(), QVariantMap({{"pageName", "inbox"}}));
    EXPECT_FALSE(config.shouldDisplayOutbrain());
    EXPECT_TRUE(config.shouldDisplaySharethrough());
    EXPECT_EQ(config.outbrainPosition(), 2);
    EXPECT_EQ(config.outbrainHeadlines(), 0);
    EXPECT_EQ(config.safeLiveBlogIsLivePollingIntervalInSeconds(), 15);
    EXPECT_EQ(config.rateAndReviewPopupResetDate(), QDateTime({2015, 7, 8}, {4, 0}, Qt::UTC));
    EXPECT_EQ(QStringList({config.searchAPIBaseURL(), config.storyInlineLinkRule(), config.itemFullText(),
                  config.liveBlogURL(), config.radioStreamConfig()}),
        QStringList({"", "rule", "item", "blog", "radio"}));
}

TEST(Configuration, IsReadAndSurvivesItsArchive)
{
    const auto config = sampleConfig();
    expectSampleValues(*config);
    EXPECT_EQ(config->alerts()->url(), "alerts?&text=full&view=json");

    // The count belongs to the running app: it is 3 here and must be 0 in the copy.
    config->events()[0]->setCurrentCount(3);
    // Two round trips catch a value that changes each time it is archived, such as an address that
    // gains its parameters again.
    const auto copy = restored(restored(config));
    expectSampleValues(*copy);
    EXPECT_EQ(copy->events()[0]->currentCount(), 0);
    // A response without a configuration is still an object; only its configuration is null.
    EXPECT_FALSE(parse<VZTStartupResponse>("{}")->config());
}

TEST(Configuration, TheDaypartGoesByWholeHoursOfTheFirstMatchingDay)
{
    using enum VZTDaypartType;
    const auto config = sampleConfig();
    // The date is a Saturday. Its morning edition begins at 6 and covers the whole hour of 9, so
    // 9:59 still belongs to it and 10:00 doesn't.
    const std::pair<QTime, VZTDaypartType> saturday[] = {{{1, 0}, TopStories}, {{6, 0}, SaturdayMorningEdition},
        {{9, 59}, SaturdayMorningEdition}, {{10, 0}, TopStories}, {{16, 59}, TopStories}, {{23, 59}, DailyRewind}};
    for (const auto& [time, daypart] : saturday) {
        clock::setNow(QDateTime({2015, 12, 12}, time, Qt::UTC));
        EXPECT_EQ(config->currentDaypartEnum(), daypart) << time.hour();
    }
    // The next day is a Sunday, and 8:00, which falls in Saturday's morning edition, gives the top
    // stories.
    clock::setNow(QDateTime({2015, 12, 13}, {8, 0}, Qt::UTC));
    EXPECT_EQ(config->currentDaypartEnum(), TopStories);
}

TEST(Configuration, TheReadersOrderIsAppliedToTheNextConfiguration)
{
    // Writes each reference followed by its index, so one text shows both the order and that the
    // indexes were renumbered to match.
    const auto order = [](VZTConfig& config) {
        QString refs;
        for (const auto& section : config.orderedSections())
            refs += section->ref() + QString::number(section->index());
        return refs;
    };
    const auto config = sampleConfig();
    // There are three sections, so place 3 is out of range and the move is ignored.
    config->moveSectionItemAtIndex(0, 3);
    EXPECT_EQ(order(*config), "a0b1c2");
    // The section is taken out before it is put in again: a leaves place 0, b and c move up, and a
    // ends at place 2.
    config->moveSectionItemAtIndex(0, 2);
    EXPECT_EQ(order(*config), "b0c1a2");
    config->persistOrder();

    // The server sends c, a, b, new. The sections already known follow the saved order b, c, a,
    // and the new one, which comes after b in this list, lands directly behind it.
    const auto next = parse<VZTConfig>(R"({"sections": [{"ref": "c"}, {"ref": "a"}, {"ref": "b"}, {"ref": "new"}]})");
    next->recoverOrder();
    EXPECT_EQ(order(*next), "b0new1c2a3");
}

TEST(Documents, SectionsAreReadOnManyThreadsAtOnce)
{
    // The vector has its full size before the threads start, and each thread writes only to its
    // own element, so no lock is needed.
    std::vector<std::shared_ptr<VZTSectionResponse>> sections(4);
    {
        // The inner scope matters: jthread joins when it is destroyed, so all four results are
        // complete before the loop below reads them.
        std::vector<std::jthread> workers;
        for (auto& section : sections)
            workers.emplace_back(
                [&section] { section = parse<VZTSectionResponse>(samples::section(samples::story(1))); });
    }
    for (const auto& section : sections) {
        EXPECT_EQ(section->analytics(), QVariantMap({{"pageName", "last"}}));
        ASSERT_EQ(section->channels().size(), 2u);
        ASSERT_EQ(section->channels()[0]->items().size(), 1u);
        EXPECT_EQ(section->channels()[0]->representativeModel()->guid(), 34001);
        EXPECT_TRUE(section->channels()[0]->channelIsWeekendPlaylist());

        // The cast matters because the kind of channel is chosen from the data; only the linked
        // kind has a feed link.
        const auto linked = std::dynamic_pointer_cast<VZTLinkedChannel>(section->channels()[1]);
        ASSERT_TRUE(linked);
        EXPECT_EQ(linked->feedLink(), "more");
        EXPECT_EQ(linked->items().size(), 1u);
        EXPECT_FALSE(linked->channelIsWeekendPlaylist());
    }
    EXPECT_EQ(parse<VZTRadioConfigResponse>(R"({"radio-stream": "news"})")->radioStream(), "news");
}

using Use = std::function<void(const QJsonValue&)>;

/// Offers `value` with each one of its parts, at any depth, replaced by each kind of wrong value or removed.
void forEachDamaged(const QJsonValue& value, const Use& use)
{
    // The undefined value stands for removal, since inserting it into a QJsonObject deletes the
    // key.
    static const QJsonValue wrong[] = {QJsonValue::Null, true, -1e300, "", QString(5000, '9'),
        QJsonArray{QJsonArray{}, 1}, QJsonObject{{"a", QJsonValue::Null}}, QJsonValue::Undefined};
    std::ranges::for_each(wrong, use);

    // A value that isn't an object converts to an empty one and has no keys, so the recursion ends
    // at plain values.
    for (const QString& key : value.toObject().keys()) {
        // Each level puts the damaged part back into a copy of its own value before passing it on.
        // The outermost caller therefore gets whole documents with one fault each: {"a": {"b": 1}}
        // gives {"a": {"b": null}} among others.
        forEachDamaged(value[key], [&](const QJsonValue& part) {
            QJsonObject object = value.toObject();
            object.insert(key, part);
            use(object);
        });
    }
    for (int index = 0; index < value.toArray().size(); ++index) {
        forEachDamaged(value[index], [&](const QJsonValue& part) {
            QJsonArray array = value.toArray();
            array.replace(index, part);
            use(array);
        });
    }
}

template <class Root>
void forEachDamaged(const QByteArray& json, const std::function<void(Root&)>& use)
{
    // The replacements of the root itself may not be objects. They turn into an empty object here,
    // so the parser always gets a JSON object and must return a model.
    forEachDamaged(QJsonDocument::fromJson(json).object(), [&](const QJsonValue& damaged) {
        const auto root = parse<Root>(QJsonDocument(damaged.toObject()).toJson());
        ASSERT_TRUE(root);
        use(*root);
    });
}

TEST(Documents, AnyFieldMayBeMissingOrOfTheWrongKind)
{
    forEachDamaged<VZTSectionResponse>(samples::section(samples::story(1)), [](VZTSectionResponse& section) {
        for (const auto& channel : section.channels()) {
            for (const auto& item : channel->items()) {
                // The results of these two calls don't matter; they only have to cope with
                // whatever the item holds.
                item->publicationDate();
                item->serializeToDictionaryForWatch();
                // Whatever was damaged, an item must come back from its own JSON with the same
                // guid.
                const auto stored = VZTItemModel::deserializeFromJSONData(item->serializeToJSONData());
                EXPECT_TRUE(stored && stored->guid() == item->guid());
            }
        }
    });
    forEachDamaged<VZTStartupResponse>(samples::kConfiguration, [](VZTStartupResponse& response) {
        // The configuration itself is among the parts that get damaged, so it may be null here.
        if (const auto config = response.config()) {
            config->recoverOrder();
            config->rateAndReviewPopupResetDate();
            EXPECT_EQ(restored(config)->currentDaypartEnum(), config->currentDaypartEnum());
        }
    });
    forEachDamaged<VZTLiveBlog>(samples::kLiveBlog, [](VZTLiveBlog& blog) { blog.isValid(); });
}

TEST(LiveBlog, StaysDismissedForTheQuietTimeAcrossARestart)
{
    const QDateTime start({2015, 12, 8}, {14, 0}, Qt::UTC);
    clock::setFrozen(true);
    VZTConfig::setCurrent(sampleConfig());
    const auto blog = parse<VZTLiveBlog>(samples::kLiveBlog);

    // The first process dismisses the blog and relaunches; the second skips this block and must
    // find the dismissal in the stored defaults.
    if (!test::isRelaunched()) {
        // Unreadable stored data must count as no dismissals, and dismissing must still work
        // afterwards.
        UserDefaults::standard().setValue("kDismissedLiveBlogsKey", QByteArray("damaged"));
        EXPECT_TRUE(blog->isValid());
        // The blog is dismissed a minute early and again at the start. The second dismissal
        // replaces the first, so one entry is left and the quiet time counts from the start.
        clock::setNow(start.addSecs(-60));
        blog->dismiss();
        clock::setNow(start);
        blog->dismiss();
        EXPECT_EQ(VZTLiveBlog::getSavedDismissedBlogs().size(), 1u);
        EXPECT_TRUE(test::relaunch());
        return;
    }

    // The quiet time includes its 600th second and ends at 601. Had the earlier dismissal counted,
    // it would have ended at 540 and the blog would be valid here.
    clock::setNow(start.addSecs(600));
    EXPECT_FALSE(blog->isValid());
    // The dismissal belongs to one id: the same blog under id 8 is shown at the same moment.
    EXPECT_TRUE(parse<VZTLiveBlog>(QByteArray(samples::kLiveBlog).replace("\"id\": 7", "\"id\": 8"))->isValid());
    clock::setNow(start.addSecs(601));
    EXPECT_TRUE(blog->isValid());
    // The expired entry has been removed from the store, so old dismissals don't pile up.
    EXPECT_TRUE(VZTLiveBlog::getSavedDismissedBlogs().empty());
}

TEST(LiveBlog, EqualsOnlyACompleteUnchangedCopy)
{
    const auto changed = [](const char* from, const char* to) {
        return parse<VZTLiveBlog>(QByteArray(samples::kLiveBlog).replace(from, to));
    };
    const auto blog = parse<VZTLiveBlog>(samples::kLiveBlog);
    EXPECT_TRUE(blog->isEqualToLiveBlog(parse<VZTLiveBlog>(samples::kLiveBlog)));
    EXPECT_FALSE(blog->isEqualToLiveBlog(changed("are off", "are back")));
    // Both sides are changed alike and still aren't equal, because a blog that lacks its content
    // equals nothing, not even its twin.
    EXPECT_FALSE(changed("content", "other")->isEqualToLiveBlog(changed("content", "other")));
    // An emptied text and a missing address each make the blog invalid, although no one has
    // dismissed it.
    EXPECT_FALSE(changed("Regatta", "")->isValid());
    EXPECT_FALSE(changed("eventURL", "other")->isValid());
}

} // namespace
} // namespace vzt
