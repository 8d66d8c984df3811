/*
 * Splits an ad address into a base and its parameters, puts such an address together again, and
 * names the reasons for an ad.
 */
#include "radio/catalogue/ads/AdUrl.h"

namespace vzt::radio {

AdUrl AdUrl::adUrlFromUrlString(const QString& text)
{
    const auto firstEquals = text.indexOf('=');
    // The base ends at the last slash before the first equals sign: "/ad/sz=300x250/ord=1" gives
    // "/ad".
    const auto baseEnd = firstEquals < 0 ? -1 : text.lastIndexOf('/', firstEquals);
    if (baseEnd < 0)
        return {};

    AdUrl url{text.left(baseEnd)};
    for (const QString& segment : text.mid(baseEnd).split('/', Qt::SkipEmptyParts))
        url.setParameter(segment.section('=', 1), segment.section('=', 0, 0));
    return url;
}

QString AdUrl::urlString() const
{
    QString text = orEmpty(baseUrl);
    // The map is sorted by key, so "ord" is written before "sz" whatever the order was in the
    // parsed text.
    for (auto entry = paramMap.begin(); entry != paramMap.end(); ++entry)
        text += '/' + entry.key() + '=' + entry.value();
    return text;
}

OptionalText RQAdManager::nameForReason(int reason)
{
    static constexpr const char* kNames[] = {"unknown", "naturaltransition", "interaction", "automatic", "skip", "ban",
        "playstart", "appstart", "pageview", "audioad"};
    // The code is the position in the list, so 4 gives "skip"; the order must not change.
    return reason >= 0 && reason < std::ssize(kNames) ? OptionalText(kNames[reason]) : std::nullopt;
}

} // namespace vzt::radio
