/*
 * Turns the timed-text paragraphs of a caption file into captions, in file order, with begin and
 * end in seconds. Both time attributes of a paragraph go through the same time reader, and the
 * duration is added to the begin to get the end.
 */
#include "features/video/captions/VZTVideoCaption.h"

#include <QRegularExpression>

namespace vzt {

Seconds timeIntervalFromHMSMS(const QString& text)
{
    static const QRegularExpression count(R"(^\s*(\d+(?:\.\d*)?|\.\d+)\s*(h|m|s|ms)\s*$)");
    if (const auto match = count.match(text); match.hasMatch()) {
        const QStringView unit = match.capturedView(2);
        const double perUnit = unit == u"h" ? 3600 : unit == u"m" ? 60 : unit == u"s" ? 1 : 0.001;
        return Seconds(match.capturedView(1).toDouble() * perUnit);
    }

    // Matches any text, since all its parts are optional, so the count has to be tried first:
    // "1.5s" would come out here as an hour and 5 ms. "00:01:02.500" gives 60 + 2 + 0.5 = 62.5 s.
    static const QRegularExpression shape(R"(^\s*(\d*):?(\d*):?(\d*)\.?(\d*))");
    const auto parts = shape.match(text);
    const auto part = [&](int index) { return double(parts.captured(index).toInt()); };
    return Seconds(part(1) * 3600 + part(2) * 60 + part(3) + part(4) / 1000);
}

std::vector<VZTVideoCaption> captionArrayForCaptionXMLString(const QString& text)
{
    static const QRegularExpression opening(R"re(<p begin="([^"]*)" dur="([^"]*)"\s*>\s*)re");
    static const QString closing = "</p>";

    std::vector<VZTVideoCaption> captions;
    for (auto match = opening.match(text); match.hasMatch();) {
        const qsizetype start = match.capturedEnd();
        const qsizetype end = text.indexOf(closing, start);
        // A paragraph without a closing tag ends the reading; the captions found before it are
        // kept.
        if (end < 0)
            break;
        const Seconds begin = timeIntervalFromHMSMS(match.captured(1));
        captions.push_back({begin, begin + timeIntervalFromHMSMS(match.captured(2)), text.mid(start, end - start)});
        // The text came from a decoder, and checking all of it again for each paragraph would take quadratic time.
        match = opening.match(
            text, end, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
    }
    return captions;
}

} // namespace vzt
