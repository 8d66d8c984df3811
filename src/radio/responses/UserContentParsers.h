#pragma once

#include "radio/catalogue/stations/StationListing.h"
#include "radio/responses/AccountParsers.h"

/// The listener's catalogue.
namespace vzt::radio {

class CategoriesTreeXmlParser : public RQSimpleSaxParser {
public:
    CategoriesTreeXmlParser();

    CategoryTree categoriesTree;
};

/// A "Stations" element: categories of stations, playlists and albums, and the tree of categories.
class StationListXmlParser : public RQSimpleSaxParser {
public:
    StationListXmlParser();
    void parserDidStartDocument() override;
    void parserDidEndDocument() override;

    std::shared_ptr<StationListing> stationListing;
    /// Absent when the list has no "Categories" element.
    std::optional<CategoryTree> categoryTree;

private:
    void readEntries(ElementRule& category);

    std::shared_ptr<StationCategory> m_currentCategory;
    ListOf<CatalogueItem> m_entries;
};

class UserContentXmlParser : public RQSimpleSaxParser {
public:
    UserContentXmlParser();

    /// These hold the results of the answer's two parts. Each is null when its part is missing.
    std::shared_ptr<StationListXmlParser> stationsParser;
    std::shared_ptr<UserPolicyXmlParser> userpolicyParser;
    int genreStationCount = 0;
};

} // namespace vzt::radio
