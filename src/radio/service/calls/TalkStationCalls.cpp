#include "radio/service/calls/TalkStationCalls.h"

#include "radio/base/log/RQLogger.h"
#include "radio/base/text/Format.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/TalkStationDefinition.h"
#include "radio/responses/StationParsers.h"
#include "radio/responses/framework/XmlUtils.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";
constexpr int kTagCloudSize = 20;
constexpr qsizetype kBodyCapacity = 2048;

QString newsTypeOf(const RQStation& station)
{
    return hasText(station.newsType) ? *station.newsType : orEmpty(station.typeStr);
}

QString newsUrl(const QString& newsType, const OptionalText& sid)
{
    return ServiceUrl::www("/wsv1/news")
        .segment(newsType)
        .segment(orEmpty(RQStation::accountPartForSid(sid)))
        .segment(orEmpty(RQStation::stationPartForSid(sid)));
}

QVariant variantOf(const std::shared_ptr<RQStation>& station)
{
    return QVariant::fromValue(station);
}

} // namespace

void TalkStationCalls::postAboutStation(const QString& name, const RQStation& station, const QVariantMap& userInfo)
{
    post(name, userInfo);
    post(name, orEmpty(station.sid), userInfo);
}

void TalkStationCalls::fetchTalkStationDefinition(
    const std::shared_ptr<RQStation>& station, const OptionalText& alternateSid)
{
    if (!station)
        return;
    const QString newsType = newsTypeOf(*station);
    if (newsType.isEmpty())
        return postAboutStation(kNotifyFetchTalkStationDefinitionFailure, *station);
    if (!hasText(station->sid) || m_definitionsInFlight.contains(*station->sid))
        return;

    const QString sid = *station->sid;
    m_definitionsInFlight.insert(sid);
    const OptionalText requestSid = alternateSid ? alternateSid : station->sid;
    const QVariantMap params{{"station", variantOf(station)}, {"sid", orEmpty(requestSid)}};
    const auto onSuccess = [=, this](const NetworkResult& result) {
        m_definitionsInFlight.remove(sid);
        TalkStationDefinitionXmlParser answer;
        // An answer without a definition must not wipe the one the station has.
        if (!answer.parseData(result.request->recvData()) || !answer.talkStationDefinition)
            return postAboutStation(kNotifyFetchTalkStationDefinitionFailure, *station);
        station->talkStationDefinition = answer.talkStationDefinition;
        postAboutStation(kNotifyFetchTalkStationDefinitionSuccess, *station, params);
    };
    send({.url = newsUrl(newsType, requestSid),
        .as = ReturnType::Data,
        .onSuccess = onSuccess,
        .onError = [=, this](const Error& error) {
            logError("onFetchTalkStationDefinitionError", error);
            m_definitionsInFlight.remove(sid);
            postAboutStation(kNotifyFetchTalkStationDefinitionFailure, *station, params);
        }});
}

void TalkStationCalls::saveTalkStationDefinition(
    const std::shared_ptr<RQStation>& station, const std::shared_ptr<TalkStationDefinition>& definition)
{
    if (!station)
        return;
    const QString newsType = newsTypeOf(*station);
    if (newsType.isEmpty() || !definition)
        return postAboutStation(kNotifySaveTalkStationDefinitionFailure, *station);

    QString body;
    body.reserve(kBodyCapacity);
    // The element is named so although answers name it the other way round.
    body += kDeclaration + stringWithFormat("<NewsCustomStation type=\"%@\">", {definition->type});
    for (const TalkStationCategory& category : definition->rootCategory.subcategories)
        body += categoryXml(category);
    body += "</NewsCustomStation>";

    const auto onSuccess = [=, this](const NetworkResult& result) {
        TalkStationDefinitionXmlParser answer;
        if (isRefused(*result.request) || !answer.parseData(result.request->recvData()))
            return postAboutStation(kNotifySaveTalkStationDefinitionFailure, *station);
        QVariantMap userInfo{{"station", variantOf(station)}};
        if (answer.talkStationDefinition)
            userInfo.insert("definition", QVariant::fromValue(answer.talkStationDefinition));
        postAboutStation(kNotifySaveTalkStationDefinitionSuccess, *station, userInfo);
    };
    send({.url = newsUrl(newsType, station->sid),
        .as = ReturnType::Data,
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess = onSuccess,
        .onError = [=, this](const Error& error) {
            logError("onSaveTalkStationDefinitionError", error);
            postAboutStation(kNotifySaveTalkStationDefinitionFailure, *station, {{"station", variantOf(station)}});
        }});
}

QString TalkStationCalls::categoryXml(const TalkStationCategory& category)
{
    const QString element = category.isSubcategory ? "SubCat" : "Category";
    const QString rank = category.rank
        ? stringWithFormat(" %@=\"%@\"", {category.isSubcategory ? "srank" : "rank", category.rank})
        : QString();
    QString xml = stringWithFormat("<%@ id=\"%@\" key=\"%@\" name=\"%@\"%@>",
        {element, XmlUtils::CanonicalizeString(category.categoryId), XmlUtils::CanonicalizeString(category.key),
            XmlUtils::CanonicalizeString(category.name), rank});
    for (const TalkStationCategory& subcategory : category.subcategories)
        xml += categoryXml(subcategory);
    return xml + stringWithFormat("</%@>", {element});
}

void TalkStationCalls::fetchStationTagCloud(const std::shared_ptr<RQStation>& station, const QString& favorites,
    const QString& discovery, const QString& pop, const QString& age)
{
    if (!station)
        return;
    QString body;
    body.reserve(kBodyCapacity);
    body += kDeclaration + stringWithFormat("<Station ntags=\"%d\">", {kTagCloudSize}) + "<Sliders>";
    body += stringWithFormat("<Slider type=\"favorites\" value=\"%@\"/>", {favorites});
    body += stringWithFormat("<Slider type=\"artist discovery\" value=\"%@\"/>", {discovery});
    body += stringWithFormat("<Slider type=\"popularity\" value=\"%@\"/>", {pop});
    body += stringWithFormat("<Slider type=\"age\" value=\"%@\"/>", {age});
    body += "</Sliders></Station>";

    const auto onSuccess = [=, this](const NetworkResult& result) {
        StationTagCloudXmlParser answer;
        if (!answer.parseData(result.request->recvData()))
            return postAboutStation(kNotifyFetchStationTagCloudFailure, *station);
        postAboutStation(kNotifyFetchStationTagCloudSuccess, *station,
            {{"station", variantOf(station)}, {"artists", QVariant::fromValue(answer.artistArray)}});
    };
    send({.url = ServiceUrl::www("/wsv1/atags").segments(orEmpty(station->sid)),
        .as = ReturnType::Data,
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess = onSuccess,
        .onError = [=, this](const Error& error) {
            logError("onFetchTagCloudError", error);
            postAboutStation(kNotifyFetchStationTagCloudFailure, *station, {{"station", variantOf(station)}});
        }});
}

} // namespace vzt::radio
