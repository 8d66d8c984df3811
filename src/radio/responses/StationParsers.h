#pragma once

#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/StationEditError.h"
#include "radio/catalogue/stations/TalkStationDefinition.h"
#include "radio/responses/framework/RQSimpleSaxParser.h"

/// The answers about one station.
namespace vzt::radio {

/// A station's definition, whose root is the station element.
class StationDescriptionXmlParser : public RQSimpleSaxParser {
public:
    /// A local station is a new object instead of the shared one.
    explicit StationDescriptionXmlParser(bool returnLocalStation = false);
    void parserDidStartDocument() override;
    void parserDidEndDocument() override;

    /// Set before parsing when the element is only an entry of a list.
    bool fromStationList = false;
    /// Null when the document names none.
    std::shared_ptr<RQStation> station;

private:
    void readStation(const Attributes& attributes);
    void readSliders(ElementRule& list);
    void readArtists(ElementRule& root);
    void readSongs(ElementRule& list);

    const bool m_returnLocalStation;
    /// `station`, or a throwaway when there is none.
    std::shared_ptr<RQStation> m_target;
    ListOf<RQStationSlider> m_sliders;
    ListOf<StationArtist> m_addedArtists;
    ListOf<RQArtist> m_relatedArtists;
    ListOf<RQTrack> m_tracks;
};

/// The station that the service has just created.
class StationBuilderXmlParser : public RQSimpleSaxParser {
public:
    explicit StationBuilderXmlParser(bool returnLocalStation = false);

    /// Null when the answer names none.
    std::shared_ptr<RQStation> station;
};

class StationSlidersResponseXmlParser : public RQSimpleSaxParser {
public:
    StationSlidersResponseXmlParser();

    std::vector<StationEditError> errors;

private:
    StationEditError m_currentError;
};

class StationTagCloudXmlParser : public RQSimpleSaxParser {
public:
    StationTagCloudXmlParser();
    void parserDidStartDocument() override;

    ListOf<RQArtist> artistArray;
};

class StationRatingsXmlParser : public RQSimpleSaxParser {
public:
    StationRatingsXmlParser();
    void parserDidStartDocument() override;

    std::vector<TrackRating> trackRatings;
    std::vector<ArtistRating> artistRatings;
};

class TalkStationDefinitionXmlParser : public RQSimpleSaxParser {
public:
    TalkStationDefinitionXmlParser();

    /// Null when the answer has none.
    std::shared_ptr<TalkStationDefinition> talkStationDefinition;

private:
    TalkStationCategory& currentCategory() { return talkStationDefinition->rootCategory.subcategories.back(); }
};

} // namespace vzt::radio
