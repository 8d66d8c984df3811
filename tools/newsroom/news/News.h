#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace vzt::newsroom {
class Newsroom;
}

/// The news of Marrow Bay, an invented town. The texts in copy/ hold every story and the order of every feed; dates
/// count back from the first request.
namespace vzt::newsroom::news {

inline constexpr char kConfigurationPath[] = "/xmldata/config/iphonev21";
inline constexpr char kTopStoriesPath[] = "/xmldata/feed/top-stories";
/// Top Stories with a playlist of three tiles as its third channel.
inline constexpr char kSaturdayPath[] = "/xmldata/feed/saturday";
inline constexpr char kSundayPath[] = "/xmldata/feed/sunday";
inline constexpr char kBestReadsPath[] = "/xmldata/feed/best-reads";
inline constexpr char kDailyRewindPath[] = "/xmldata/feed/daily-rewind";
inline constexpr char kAlertsPath[] = "/xmldata/feed/alerts";
inline constexpr char kWatchFeedPath[] = "/xmldata/feed/applewatch";
inline constexpr char kFeaturedVideoPath[] = "/xmldata/feed/featured-video";
inline constexpr char kVideoSectionsPath[] = "/xmldata/videos/sections";
inline constexpr char kVideoShowsPath[] = "/xmldata/videos/shows";
/// XML. Each station's own feed is below "/xmldata/station/".
inline constexpr char kStationsPath[] = "/xmldata/stations";
/// These three take "?id=", "?url=" and "?q=".
inline constexpr char kItemPath[] = "/xmldata/item";
inline constexpr char kLinkPath[] = "/xmldata/link";
inline constexpr char kSearchPath[] = "/xmldata/search";
/// Holds its two latest posts, and gains one every two minutes of the clock until there have been ten.
inline constexpr char kLiveBlogPath[] = "/xmldata/liveblog";
inline constexpr char kRadioDocumentPath[] = "/xmldata/radio";
inline constexpr char kInboxMigrationPath[] = "/inbox/migrate";
/// "NAME/WIDTHxHEIGHT.jpg" below this is a picture of copy/pictures.txt at any size, such as "span/640x360.jpg".
inline constexpr char kPicturesPath[] = "/pictures/";

/// The feed of a section or a show by its ref ("local", "business", "morning-tide"), or of a gallery, a big story or
/// a playlist by its name.
QString feedPath(const QString& name);

struct KnownItem {
    const char* name;
    int id;
    const char* headline;

    /// Its web page.
    QString path() const { return QString("/story/%1-%2").arg(name).arg(id); }
};

/// First in the carousel and in Local. Has a figure, a list, a link to kLinkedStory and related stories.
inline constexpr KnownItem kLeadStory{"bridge", 48100101, "Narrows Bridge to close for six weekends of cable repairs"};
inline constexpr KnownItem kLinkedStory{"ferry", 48100102, "Retired ferry returns to carry weekend crowds"};
/// First under the carousel and in Business.
inline constexpr KnownItem kPlainStory{"cannery", 48100109, "Cannery to hire forty as sardine orders double"};
inline constexpr KnownItem kBestRead{"dogs", 48100108, "Lifeboat shed spaniels win a medal for night rescue"};
/// Has every kind of embed, and three authors.
inline constexpr KnownItem kEmbedsStory{"festival", 48100113, "Festival of Lights: what to see, hear and share"};
inline constexpr KnownItem kStoryWithVideo{
    "forecast", 48100132, "Bright, cold start to the weekend before rain on Sunday"};
inline constexpr KnownItem kEmbeddedPage{"tides", 48100140, "Tide table: high and low water this week"};
/// Eight photographs.
inline constexpr KnownItem kGallery{"peaks", 48100201, "A day on Harrow Ridge, from first light to last bus"};
/// With captions; first in Daily Rewind and in the featured videos.
inline constexpr KnownItem kVideo{"sea-wall-video", 48100301, "Sea wall repairs begin"};
/// Its clip has its index at the end, as a camera leaves it.
inline constexpr KnownItem kForecastVideo{"forecast-video", 48100303, "The weekend forecast"};
/// Filmed on a phone held upright; last in the featured videos.
inline constexpr KnownItem kPortraitVideo{"marsh-video", 48100313, "Dragonflies fill the marsh on a still morning"};
/// Five members. "wild-story" has four, "valley-story" three and "flood-story" two.
inline constexpr KnownItem kBigStory{"bridge-story", 48100401, "Six weekends without the bridge"};
inline constexpr KnownItem kPlaylist{"catch-up", 48100501, "Catch up on the week"};
inline constexpr KnownItem kBreakingAlert{"creek-alert", 48100601, "Mill Road reopens as floodwater drops"};
inline constexpr KnownItem kLiveEvent{"creek-live", 48100611, "Marrow Creek after the rain"};
inline constexpr KnownItem kLiveChannel{"news-channel", 48100612, "VZT News around the clock"};
inline constexpr char kLiveBlogTitle[] = "Marrow Creek flood watch";

/// The station that the radio document names.
inline constexpr char kRadioStationId[] = "48100900";
/// The one push token that has old messages to migrate: three, which it is given once.
inline constexpr char kReturningReaderToken[] = "returning-reader";

/// Daily Rewind from 8pm until midnight, and the weekend editions from 6am until noon.
QJsonArray dayparts();

/// Serves the configuration with `changes` in place of its own entries; a null removes one. It has day parts only when
/// `changes` gives "dayparts", so that no test depends on the hour at which it runs.
void serveConfiguration(Newsroom& newsroom, const QJsonObject& changes = {});

/// Comes before the other desks, because the web site answers whatever path they leave.
void openDesk(Newsroom& newsroom);

} // namespace vzt::newsroom::news
