#pragma once

#include "platform/foundation/Clock.h"

#include <QString>

#include <vector>

namespace vzt {

struct VZTVideoCaption {
    Seconds begin;
    Seconds end;
    /// As it stood in the file, markup included.
    QString caption;

    bool operator==(const VZTVideoCaption&) const = default;
};

/// Reads "hours:minutes:seconds.milliseconds". The last part is a whole number, so ".5" is 5 ms. A part that is missing
/// counts as 0. A count with a unit, "h", "m", "s" or "ms" ("1.5s"), is read in that unit.
Seconds timeIntervalFromHMSMS(const QString& text);

/// Reads the paragraphs of a timed-text file that have exactly the shape `<p begin="…" dur="…">…</p>`, with or without
/// blanks before the tag's end.
std::vector<VZTVideoCaption> captionArrayForCaptionXMLString(const QString& text);

} // namespace vzt
