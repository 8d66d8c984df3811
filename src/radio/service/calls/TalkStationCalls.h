#pragma once

#include "radio/service/core/ServiceCore.h"

#include <QSet>

namespace vzt::radio {

class RQStation;
class TalkStationDefinition;
struct TalkStationCategory;

/// The categories that a custom news station is made of, and the artists that a station's sliders would play. Every
/// outcome is posted plain and then identified by the station's sid.
class TalkStationCalls : public virtual ServiceCore {
public:
    /// The address is built from the other sid when one is given, but the outcome is the station's own. Ends in
    /// `kNotifyFetchTalkStationDefinitionSuccess` ("station", "sid") or in its failure, which has those two only
    /// after a failure of the transport. A station whose fetch is under way is not asked for again.
    void fetchTalkStationDefinition(const std::shared_ptr<RQStation>& station, const OptionalText& alternateSid = {});
    /// Ends in `kNotifySaveTalkStationDefinitionSuccess` ("station", "definition" as the service read it) or in its
    /// failure ("station" after a failure of the transport). The station keeps its own definition.
    void saveTalkStationDefinition(
        const std::shared_ptr<RQStation>& station, const std::shared_ptr<TalkStationDefinition>& definition);
    static QString categoryXml(const TalkStationCategory& category);

    /// Ends in `kNotifyFetchStationTagCloudSuccess` ("station", "artists") or in its failure ("station" after a
    /// failure of the transport).
    void fetchStationTagCloud(const std::shared_ptr<RQStation>& station, const QString& favorites,
        const QString& discovery, const QString& pop, const QString& age);

private:
    void postAboutStation(const QString& name, const RQStation& station, const QVariantMap& userInfo = {});

    QSet<QString> m_definitionsInFlight;
};

} // namespace vzt::radio
