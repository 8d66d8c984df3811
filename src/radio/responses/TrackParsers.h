#pragma once

#include "radio/catalogue/items/RQTrack.h"
#include "radio/responses/framework/RQSimpleSaxParser.h"

/// The answers that bring tracks to play.
namespace vzt::radio {

/// An artwork element of any name.
class RQItemImageURLParser : public RQSimpleSaxParser {
public:
    RQItemImageURLParser();
    void parserDidStartDocument() override;
    /// Makes `rule` read an artwork element into the place that `destination` answers when the element ends.
    static void readInto(ElementRule& rule, std::function<RQItemImageURL&()> destination);

    RQItemImageURL itemImageURL;
};

class RQAdTargetListParser : public RQSimpleSaxParser {
public:
    RQAdTargetListParser();
    void parserDidStartDocument() override;

    std::optional<RQAdTargetList> adTargetList;

private:
    QMap<QString, QString> m_targets;
};

/// A parser that fills the track it is given, or else a new one.
class TrackFillingParser : public RQSimpleSaxParser {
public:
    explicit TrackFillingParser(std::shared_ptr<RQTrack> externalTrack);
    void parserDidStartDocument() override;

    std::shared_ptr<RQTrack> track;

private:
    const bool m_useExternalTrack;
};

/// One "Track" element.
class RQTrackXmlParser : public TrackFillingParser {
public:
    explicit RQTrackXmlParser(std::shared_ptr<RQTrack> externalTrack = nullptr);

private:
    void readTrack(const Attributes& attributes);
    void becomeAdPlaceholder();
    void startRendition(const Attributes& attributes);
    void addRendition(const QString& url);

    OptionalText m_baseFormat, m_baseContainer;
    std::shared_ptr<RQTrackContent> m_currentTrackContent;
};

/// A "Next" or "OnDeck" element: a track with its ad tracking and its picture.
class RQNextTrackWrappedXmlParser : public TrackFillingParser {
public:
    explicit RQNextTrackWrappedXmlParser(std::shared_ptr<RQTrack> externalTrack = nullptr);
};

/// The answers to "next" and "peek".
class NextTrackResponseXmlParser : public RQSimpleSaxParser {
public:
    NextTrackResponseXmlParser();
    void parserDidStartDocument() override;

    /// Both exist after parsing, empty where the answer had none.
    std::shared_ptr<RQTrack> nextTrack, onDeckTrack;
    unsigned trackSequenceCount = 0;
};

class OnDemandMediaXmlParser : public RQSimpleSaxParser {
public:
    OnDemandMediaXmlParser();
    void parserDidStartDocument() override;

    /// Null where the answer had none.
    std::shared_ptr<RQTrack> track, onDeckTrack;
};

/// What the service believes is playing.
class PingSessionXmlParser : public RQSimpleSaxParser {
public:
    PingSessionXmlParser();

    OptionalText stationName, stationDescription, artistId, artistName, albumId, albumName, trackId, trackName;
};

} // namespace vzt::radio
