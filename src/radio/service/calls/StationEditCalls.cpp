#include "radio/service/calls/StationEditCalls.h"

#include "radio/base/log/RQLogger.h"
#include "radio/base/text/Format.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/RQStationSlider.h"
#include "radio/catalogue/stations/StationEditError.h"
#include "radio/responses/StationParsers.h"
#include "radio/responses/framework/XmlUtils.h"
#include "radio/service/ServiceStores.h"
#include "radio/service/User.h"
#include "radio/service/core/ServiceUrl.h"

#include <QSet>

namespace vzt::radio {

namespace {

constexpr Seconds kCreateQueuePause = 2s;

ServiceUrl editUrl(const RQStation& station)
{
    return ServiceUrl::www("/wsv1/edit").segments(orEmpty(station.sid));
}

ServiceUrl ratingsUrl(const QString& stationPath)
{
    return ServiceUrl::www("/wsv1/ratings").segment(orEmpty(User::sharedUser().accountID())).segments(stationPath);
}

ListOf<RQStationSlider> dirtySliders(const RQStation& station)
{
    ListOf<RQStationSlider> dirty;
    std::ranges::copy_if(
        station.sliders, std::back_inserter(dirty), [](const auto& slider) { return slider->isDirty(); });
    return dirty;
}

/// Those of `types` go back to their saved values, and the rest are saved as they are.
void settle(const ListOf<RQStationSlider>& sliders, const QSet<QString>& refusedTypes)
{
    for (const auto& slider : sliders) {
        if (refusedTypes.contains(slider->type()))
            slider->currentValueIndex = slider->savedValueIndex;
        else
            slider->savedValueIndex = slider->currentValueIndex;
    }
}

void revert(const ListOf<RQStationSlider>& sliders)
{
    for (const auto& slider : sliders)
        slider->currentValueIndex = slider->savedValueIndex;
}

QString slidersBody(const ListOf<RQStationSlider>& dirty)
{
    QString body = "<Station><Sliders>";
    for (const auto& slider : dirty)
        body += stringWithFormat("<Slider type=\"%@\" value=\"%@\" />", {slider->type(), slider->currentValue()});
    return body + "</Sliders></Station>";
}

QString stationBody(const RQStation& station, const QString& pendingImageUrl)
{
    QString body
        = "<Station>" + stringWithFormat("<Rename name=\"%@\"/>", {XmlUtils::CanonicalizeString(station.stationName)});
    if (station.stationDescription)
        body += stringWithFormat(
            "<Description>%@</Description>", {XmlUtils::CanonicalizeString(station.stationDescription)});
    body += "<Artists>";
    for (const auto& artist : station.addedArtists) {
        body += stringWithFormat("<Artist id=\"%@\" name=\"%@\" ",
            {XmlUtils::CanonicalizeString(artist->artistId), XmlUtils::CanonicalizeString(artist->artistName)});
        switch (artist->type) {
        case StationArtist::Type::Added: body += "core=\"0\""; break;
        case StationArtist::Type::Removed: body += "remove=\"1\""; break;
        default: body += "core=\"1\""; break;
        }
        body += "/>";
    }
    body += "</Artists>";
    if (!pendingImageUrl.isEmpty())
        body += stringWithFormat("<StationImage>%@</StationImage>", {XmlUtils::CanonicalizeString(pendingImageUrl)});
    return body + "</Station>";
}

QString ratingElement(
    const char* element, const char* idName, const QString& id, int rating, const QString& stationPart)
{
    return stringWithFormat("<%@ %@=\"%@\" rating=\"%ld\" sid=\"%@/%@\" ctime=\"%.0f\" />",
        {element, idName, id, rating, orEmpty(User::sharedUser().accountID()), stationPart, ServiceCore::ctime()});
}

QString requestFor(const QString& elements)
{
    return stringWithFormat("<Request acct=\"%@\">", {orEmpty(User::sharedUser().accountID())}) + elements
        + "</Request>";
}

} // namespace

void StationEditCalls::saveSliders(const std::shared_ptr<RQStation>& station)
{
    if (!station)
        return;
    const QVariantMap stationInfo{{"station", QVariant::fromValue(station)}};
    const ListOf<RQStationSlider> dirty = dirtySliders(*station);
    if (dirty.empty())
        return post(kNotifySaveStationSlidersSuccess, stationInfo);

    const auto onSuccess = [=, this](const NetworkResult& result) {
        StationSlidersResponseXmlParser answer;
        if (!answer.parseData(result.request->recvData()))
            return post(kNotifySaveStationSlidersFailure, stationInfo);
        const bool isSaved = answer.status == u"ok";
        QSet<QString> refused;
        for (const StationEditError& error : answer.errors) {
            if (error.level == StationEditError::Level::Error)
                refused.insert(orEmpty(error.node));
        }
        // A refusal that names no slider refuses them all.
        if (!isSaved && answer.errors.empty())
            revert(dirty);
        else
            settle(dirty, refused);
        QVariantMap userInfo = stationInfo;
        userInfo.insert("errors", QVariant::fromValue(answer.errors));
        post(isSaved ? kNotifySaveStationSlidersSuccess : kNotifySaveStationSlidersFailure, userInfo);
    };
    send({.url = editUrl(*station),
        .as = ReturnType::Data,
        .method = "POST",
        .body = slidersBody(dirty).toUtf8(),
        .onSuccess = onSuccess,
        .onError = [=, this](const Error& error) {
            logError("onSaveSlidersError", error);
            revert(dirty);
            post(kNotifySaveStationSlidersFailure, stationInfo);
        }});
}

void StationEditCalls::saveStation(const std::shared_ptr<StationEditSession>& session)
{
    const auto station = session ? session->station() : nullptr;
    if (!station)
        return post(kNotifySaveStationFailure);
    if (!hasText(station->sid))
        return createStationForSave(session);

    send({.url = editUrl(*station),
        .as = ReturnType::Data,
        .method = "POST",
        .body = stationBody(*station, session->pendingImageUrl()).toUtf8(),
        .onSuccess = [=, this](const NetworkResult& result) { onSaveStationSuccess(*result.request, session); },
        .onError = posting("onSaveStationError", kNotifySaveStationFailure)});
}

void StationEditCalls::onSaveStationSuccess(
    const NetworkDelegate& request, const std::shared_ptr<StationEditSession>& session)
{
    if (isRefused(request)) {
        RQ_ERROR(StreamingService, "saveStation - error %ld", request.statusCode());
        return post(kNotifySaveStationFailure);
    }
    std::erase_if(session->station()->addedArtists,
        [](const auto& artist) { return artist->type == StationArtist::Type::Removed; });
    if (!session->trackRatings().empty())
        return saveStationTrackRatingsForSave(session);
    post(kNotifySaveStationSuccess);
}

void StationEditCalls::createStationForSave(const std::shared_ptr<StationEditSession>& session)
{
    {
        const std::lock_guard lock(m_createQueueLock);
        m_pendingCreations.push_back(session);
    }
    doPendingCreateStationForSave();
}

void StationEditCalls::doPendingCreateStationForSave()
{
    std::shared_ptr<StationEditSession> next;
    {
        const std::lock_guard lock(m_createQueueLock);
        if (m_currentCreation || m_pendingCreations.empty())
            return;
        next = m_currentCreation = m_pendingCreations.front();
        m_pendingCreations.pop_front();
    }
    const ListOf<RQArtist> seeds = next->coreArtists();
    const QString seed = seeds.empty() ? QString() : orEmpty(seeds.front()->artistId);
    const auto restart
        = [this] { m_createQueueRestart.start(kCreateQueuePause, [this] { restartCreateStationQueue(); }); };
    send({.url = ServiceUrl::www("/wsv1/stationbuilder").param("artistid", seed).param("forcecreate", "true"),
        .as = ReturnType::Data,
        .onSuccess =
            [=, this](const NetworkResult& result) {
                onCreateStationForSaveSuccess(*result.request, next);
                restart();
            },
        .onError =
            [=, this](const Error& error) {
                logError("onCreateStationForSaveError", error);
                post(kNotifySaveStationFailure);
                restart();
            }});
}

void StationEditCalls::onCreateStationForSaveSuccess(
    const NetworkDelegate& request, const std::shared_ptr<StationEditSession>& session)
{
    StationBuilderXmlParser answer(true);
    answer.parseData(request.recvData());
    if (!answer.station || !hasText(answer.station->sid)) {
        RQ_ERROR(StreamingService, "Couldn't create station");
        return post(kNotifySaveStationFailure);
    }
    const auto station = session->station();
    station->sid = answer.station->sid;
    RQStation::addStationToCache(station);
    station->updateFromStationDefDict({{"type", "artistMix"}});
    serviceStores().addCustomStation(station);
    saveStation(session);
}

void StationEditCalls::restartCreateStationQueue()
{
    const std::lock_guard lock(m_createQueueLock);
    m_currentCreation = nullptr;
    doPendingCreateStationForSave();
}

void StationEditCalls::saveStationTrackRatingsForSave(const std::shared_ptr<StationEditSession>& session)
{
    const auto station = session->station();
    const QString stationPart = orEmpty(RQStation::stationPartForSid(station->sid));
    QString elements;
    for (const TrackRating& rating : session->trackRatings())
        elements += ratingElement("TrackRating", "pid", orEmpty(rating.pid), rating.rating, stationPart);

    const auto onSuccess = [=, this](const NetworkResult& result) {
        // Ratings that were refused stay, to go with the next save.
        if (isRefused(*result.request))
            return post(kNotifySaveStationFailure);
        session->trackRatings().clear();
        post(kNotifySaveStationSuccess);
    };
    send({.url = ratingsUrl(orEmpty(station->sid)),
        .as = ReturnType::Data,
        .method = "POST",
        .body = requestFor(elements).toUtf8(),
        .onSuccess = onSuccess,
        .onError = posting("onSaveStationTrackRatingsForSaveError", kNotifySaveStationFailure)});
}

void StationEditCalls::deleteStation(const std::shared_ptr<RQStation>& station)
{
    if (!station)
        return;
    station->deleted = true;
    send({.url = ServiceUrl::www("/wsv1").segments(orEmpty(station->sid)).param("delete", "true"),
        .as = ReturnType::None});
}

void StationEditCalls::rateTrack(const QString& performanceId, const QString& stationPart, int rating)
{
    sendRating(
        stationPart, ratingElement("TrackRating", "pid", performanceId, rating, stationPart), "onRateTrackError");
}

void StationEditCalls::rateArtist(const QString& artistId, const QString& stationPart, int rating)
{
    sendRating(
        stationPart, ratingElement("ArtistRating", "artistid", artistId, rating, stationPart), "onRateArtistError");
}

void StationEditCalls::sendRating(const QString& stationPart, const QString& element, const char* errorHandler)
{
    send({.url = ratingsUrl(stationPart),
        .as = ReturnType::Data,
        .method = "POST",
        .body = requestFor(element).toUtf8(),
        .onSuccess = [](const NetworkResult&) {},
        .onError = logging(errorHandler)});
}

} // namespace vzt::radio
