/*
 * Provides JSON samples as inline data that several programs can include. The configuration and
 * the live blog are fixed text, while stories and sections are built on request: story() fills a
 * numbered template, and section() wraps a comma-separated run of stories into a feed with
 * channels. The configuration and the section mix entries of the wrong type with good ones, so a
 * reader has to get past the bad ones without losing its place.
 */
#pragma once

#include <QByteArray>

namespace vzt::samples {

// Order and spelling matter here. At 10:30PM on the first Sat both the entry from 10:00PM to
// 02:00AM, which crosses midnight, and the later one from 05:00PM to 11:00PM cover the time, so a
// reader that takes the first match gets the former. Sat also occurs twice, and templateType comes
// once as text and once as a number.
inline const QByteArray kConfiguration = R"({"config": {
    "sections": [
        {"ref": "a", "title": "Town", "url": "http://a.example/a?x", "ad-csid": "town", "font-size": "small"}, "stray",
        {"ref": "b", "templateType": "6", "ad-csid": "video", "featureURL": "f", "sectionsURL": "s", "showsURL": "w"},
        {"ref": "c", "templateType": 5, "external": true}],
    "shows": [{"title": "Dawn", "ad-kv-show": "dawn"}],
    "topStories": {"url": "top?", "saturdayMorningUrl": "sat?", "ad-csid-saturdayMorningEdition": "sat"},
    "alerts": {"url": "alerts?", "refreshRate": 30, "ad-csid": "unread"},
    "video": {"sectionsURL": "sections?"},
    "dayparts": [
        {"day": "Someday", "schedule": [{"startTime": "12:00AM", "endTime": "11:00PM", "daypartType": "dailyrewind"}]},
        {"day": "Sat", "schedule": [
            {"startTime": "06:30AM", "endTime": "09:00AM", "daypartType": "saturdayMorningEdition"},
            {"startTime": "10:00PM", "endTime": "02:00AM", "daypartType": "sundayMorningEdition"},
            {"startTime": "05:00PM", "endTime": "11:00PM", "daypartType": "dailyrewind"}]},
        {"day": "Sat", "schedule": [{"startTime": "10:00AM", "endTime": "11:00AM", "daypartType": "dailyrewind"}]}],
    "events": [{"id": "e", "eventThreshold": "5", "collectionPlatforms": {"push-tag-name": "fan"}}, {"eventThreshold": 5}],
    "ad": {"networkID": 42, "live-video-ad-csid": "live", "banner": {"cd": "320,50", "width": 320, "slid": "slot"}},
    "inbox-analytics": {"web-pageName": "inbox"},
    "displayOutbrain": "True", "sharethrough": "true", "outbrainPosition": 7, "outbrainHeadlines": 0,
    "radio-stream-config": "radio", "ratingsRequestDate": 20150708, "liveBlogQuietTimerInMinutes": 10,
    "searchAPIBaseURL": "replaced",
    "apis": {"storyInlineLinkRule": "rule", "itemFullText": "item", "scribbleLive": "blog"}
}})";

// The times are milliseconds since 1970 written as text: 1449583320000 is 8 December 2015,
// 14:02:00 UTC.
inline const QByteArray kLiveBlog = R"({
    "eventInfo": {"id": 7, "eventURL": "http://a.example/blog", "eventTitle": "Regatta"},
    "posts": [{"id": 1, "createdAt": "1449583320000", "lastModified": "1449583320000", "content": "They are off."}]
})";

/// A story with every kind of record, and a body of three paragraphs.
inline QByteArray story(int number)
{
    // The triple backslash leaves a backslash and a quote in the bytes, which JSON reads as a
    // quote inside the text. A bare quote would end the JSON string early.
    const QByteArray paragraph
        = "<p>The harbour board met on Tuesday to settle the winter timetable, and after two hours "
          "agreed that the early ferry will keep running. \\\"People depend on it,\\\" the chair "
          "said, promising a review in the spring and a new shelter on the east quay.</p>";
    // The number goes in wherever @ stands, so story 7 gets the guid 34007 and the videoId 97. A
    // digit stands before @ in both, which keeps them valid JSON numbers for story 0 too. The body
    // goes in last, so its text is not searched for @.
    return QByteArray(R"({"title": "Early ferry keeps running, story @", "description": "BODY",
"vztn:subtitle": "The board settles the timetable", "summary": "The early ferry stays through the winter.",
"pubDate": "Tue, 08 Dec 2015 14:02:00 GMT", "lastModDate": "Tue, 08 Dec 2015 15:02:00 GMT", "vztn:contentType": "story",
"vztn:section": "Town", "link": "http://a.example/town/ferry-@", "vztn:datalink": "http://a.example/item?id=@",
"slug": "ferry", "label": "Town|Harbour", "guid": {"pcdata": 3400@}, "vztn:ad": {"show": "dawn", "caid": "@"},
"vztn:analytics": {"web-pageName": "ferry-@", "web-channel": "town", "web-prop4": 12, "web-prop9": "story"},
"vztn:logo": {"name": "Desk", "url": "http://a.example/logo.png", "circle-logo-retina": "http://a.example/round.png"},
"vztn:images": [
{"vztn:image": {"type": "alt", "url": "http://a.example/@-s.jpg", "width": 320, "height": 180, "imagecredit": "Ines"}},
{"vztn:image": {"type": "retina", "url": "http://a.example/@-m.jpg", "width": 640, "height": 360}},
{"vztn:image": {"type": "detail", "url": "http://a.example/@-l.jpg", "width": 992, "height": 558,
"imagecaption": "The ferry leaves the east quay at dawn."}}],
"vztn:videos": [{"vztn:video": {"url": "http://a.example/@.m3u8", "videoId": 9@, "title-attr": "The crossing",
"thumbnail": "http://a.example/@-v.jpg", "preroll_start-pageName": "ad", "video_start-pageName": "crossing"}}],
"vztn:relateds": [{"vztn:related": {"url": "http://a.example/town/quay", "title-attr": "A new quay", "type": "story"}}],
"vztn:collection": {"title": "Harbour", "collectionItems": [{"collectionItem": {"title-attr": "The vote"}}]},
"vztn:authors": [{"vztn:author": {"vztn:author-name": "Ada Quill", "vztn:author-provider": "Town desk",
"vztn:author-social": {"type": "twitter", "username": "quill"}}}]})")
        .replace("@", QByteArray::number(number))
        .replace("BODY", paragraph.repeated(3));
}

// The items must be JSON values joined by commas, and at least one: an empty text would leave a
// comma right after the bracket, which is not valid JSON.
inline QByteArray section(const QByteArray& items)
{
    // A reader that skips entries of the wrong type finds two channels here, since the 5 between
    // them is not one. The second has no title and holds a single empty item.
    return R"({"vztn:analytics": [{"a-pageName": "first"}, {"a-pageName": "last"}], "channels": [
        {"title": "Top Stories", "vztn:playlist": "true", "items": [)"
        + items + R"(, "stray"]}, 5, {"feedLink": "more", "vztn:playlist": "true", "items": [{}]}]})";
}

} // namespace vzt::samples
