#pragma once

#include <QString>
#include <QVariant>

#include <functional>

/// Helpers for the texts and addresses of feeds. Safe on any thread.
namespace vzt {

/// A feed's text as screens show it: trimmed, and empty (never null) when it is missing or spells "null" in any case.
QString cleanedText(const QString& text);
/// A text without white space at its ends; null for a value of any other kind.
QString FENRIKTrim(const QVariant& value);

/// Escapes a value for a query, reserved characters included.
QString urlEncode(const QString& text);
/// Escapes a whole address: what may not stand in a URL, and every "%".
QString urlEncode2(const QString& text);
/// Whether the text, once escaped, is a URL with a scheme and a host.
bool isValidURLFormat(const QString& text);

/// The host of the news site's own pages: the setting "site/host", or else the host of `SERVER_URL`.
QString newsSiteHost();
/// Whether the text holds the address of the news site's live-video page.
bool isLiveVideoURLString(const QString& text);

/// An identifier of eight digits that is the same for the same text.
qint64 shortPartialSha1(const QString& text);

struct KeptRange {
    int location = 0;
    int length = 0;
};

/// What remains of a text that loses at most one character of the set at each end. It is a range, so that styled text
/// can keep its attributes. A text with nothing outside the set stays whole.
KeptRange trimCharactersInSet(const QString& text, const std::function<bool(QChar)>& isInSet);

} // namespace vzt
