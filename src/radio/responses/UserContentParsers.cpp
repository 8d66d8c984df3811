/*
 * Reads the listener's catalogue: stations, playlists and albums by category, the tree of
 * categories, and the user's policy. UserContentXmlParser gives the two big parts to parsers of
 * their own and keeps those as the results. StationListXmlParser gathers a category's entries in
 * m_entries and adds them to the listing when the category ends.
 */
#include "radio/responses/UserContentParsers.h"

#include "radio/responses/ItemParsers.h"
#include "radio/responses/StationParsers.h"

namespace vzt::radio {

CategoriesTreeXmlParser::CategoriesTreeXmlParser()
{
    // A category's children are a tree of their own, whose made-up root ends when the category does.
    at("Categories/Category")
        .onStart([this](const Attributes& category) {
            categoriesTree.push_back({category});
            startSubparser(std::make_shared<CategoriesTreeXmlParser>(), "Categories", {});
        })
        .onEnd([this] {
            // The base has already passed the category's end on to the child, where it closed the
            // made-up "Categories". For A with B inside, B ends in the child first, then A takes
            // the child's tree. back() is still this category, since nested ones went to the
            // child.
            const auto children = std::static_pointer_cast<CategoriesTreeXmlParser>(stopSubparser());
            categoriesTree.back().subtree = std::move(children->categoriesTree);
        });
}

StationListXmlParser::StationListXmlParser()
{
    auto& category = at("Stations/Category");
    category.onStart([this](const Attributes& attributes) {
        m_currentCategory = make<StationCategory>(attributes);
        m_entries.clear();
    });
    readEntries(category);
    category.onEnd([this] {
        m_currentCategory->addItems(m_entries);
        stationListing->addCategory(m_currentCategory);
    });
    at("Stations/Categories").readWith<CategoriesTreeXmlParser>([this](auto& parser) {
        categoryTree = std::move(parser.categoriesTree);
    });
}

void StationListXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    stationListing = make<StationListing>();
    categoryTree.reset();
}

void StationListXmlParser::parserDidEndDocument()
{
    RQSimpleSaxParser::parserDidEndDocument();
    // A listing that breaks off does not get here and so is not marked as loaded.
    stationListing->loaded = true;
}

void StationListXmlParser::readEntries(ElementRule& category)
{
    // Lists are long, so one parser of each kind reads all the entries.
    const auto stations = std::make_shared<StationDescriptionXmlParser>();
    stations->fromStationList = true;
    const auto playlistsAsStations = std::make_shared<PlaylistXmlParser>(PlaylistXmlParser::Source::StationList);
    const auto playlists = std::make_shared<PlaylistXmlParser>(PlaylistXmlParser::Source::PlaylistList);

    category["Station|StationStub"].readWith<DrovellBaseSaxParser>(
        [=](const Attributes& entry) -> std::shared_ptr<DrovellBaseSaxParser> {
            // The prefix picks the parser: "stations/12" goes to `stations` and "playlists/7" to
            // `playlistsAsStations`. An entry with another prefix is skipped and adds nothing.
            const QString sid = entry.value("sid");
            if (sid.startsWith(u"stations/"))
                return stations;
            return sid.startsWith(u"playlists/") ? playlistsAsStations : nullptr;
        },
        [=, this](auto& parser) {
            // Both kinds arrive as the base type, so the object's address tells which one has read
            // the entry.
            if (&parser == stations.get())
                m_entries.push_back(stations->station);
            else
                m_entries.push_back(playlistsAsStations->playlist);
        });
    category["Playlist"].readWith<PlaylistXmlParser>(
        [=](const Attributes&) { return playlists; }, [this](auto& parser) { m_entries.push_back(parser.playlist); });
    AlbumInfoXmlParser::readListEntries(category["album"], [this](auto album) { m_entries.push_back(album); });
}

UserContentXmlParser::UserContentXmlParser()
{
    // The parser is stored at the element's start, so after a broken document the field may hold
    // only a part of the results.
    at("Response/Stations")
        .readWith<StationListXmlParser>(
            [this](const Attributes&) { return stationsParser = std::make_shared<StationListXmlParser>(); }, nullptr);
    at("Response/User/userpolicy")
        .readWith<UserPolicyXmlParser>(
            [this](const Attributes&) { return userpolicyParser = std::make_shared<UserPolicyXmlParser>(); }, nullptr);
    at("Response/User/counts").onStart([this](const Attributes& counts) {
        if (const auto count = counts.find("genreStations"))
            genreStationCount = integerIn(count);
    });
}

} // namespace vzt::radio
