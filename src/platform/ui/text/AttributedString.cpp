/*
 * Keeps a string beside a list of attribute runs that cover it in order, with no gaps, empty runs
 * or equal neighbours. Appending text with attributes is the step that upholds these rules. The
 * other edits cut pieces with substring, append them to a new string and move the result in, so
 * runs that become equal at a seam join by themselves.
 */
#include "platform/ui/text/AttributedString.h"

#include <algorithm>

namespace vzt::ui {

TextAttributes TextAttributes::merged(const TextAttributes& other) const
{
    // A set value wins even when it is false or 0, so an underline of false removes an underline.
    // The list below must keep the order of the fields in TextAttributes.
    const auto pick = [&](auto member) { return other.*member ? other.*member : this->*member; };
    return {
        pick(&TextAttributes::font),
        pick(&TextAttributes::color),
        pick(&TextAttributes::backgroundColor),
        pick(&TextAttributes::paragraphStyle),
        pick(&TextAttributes::kern),
        pick(&TextAttributes::baselineOffset),
        pick(&TextAttributes::underline),
        pick(&TextAttributes::strikethrough),
        pick(&TextAttributes::link),
    };
}

AttributedString::AttributedString(const QString& text, const TextAttributes& attributes)
{
    append(text, attributes);
}

const AttributedString::Run* AttributedString::runAt(int index) const
{
    const auto run = std::ranges::partition_point(m_runs, [&](const Run& run) { return run.range.end() <= index; });
    // A negative index makes the search stop at the first run, hence the separate check.
    return index >= 0 && run != m_runs.end() ? &*run : nullptr;
}

TextAttributes AttributedString::attributesAt(int index) const
{
    const Run* run = runAt(index);
    return run ? run->attributes : TextAttributes();
}

AttributedString AttributedString::substring(TextRange range) const
{
    range = clamped(range);
    AttributedString result;
    for (int index = range.location; index < range.end();) {
        const Run& run = *runAt(index);
        const int end = std::min(run.range.end(), range.end());
        result.append(m_text.mid(index, end - index), run.attributes);
        index = end;
    }
    return result;
}

AttributedString& AttributedString::append(const AttributedString& other)
{
    // The loop below would walk m_runs while append grows it, so a string added to itself is
    // copied first.
    if (&other == this)
        return append(AttributedString(other));
    for (const Run& run : other.m_runs)
        append(other.m_text.mid(run.range.location, run.range.length), run.attributes);
    return *this;
}

AttributedString& AttributedString::append(const QString& text, const TextAttributes& attributes)
{
    if (text.isEmpty())
        return *this;
    if (!m_runs.empty() && m_runs.back().attributes == attributes)
        m_runs.back().range.length += int(text.size());
    else
        m_runs.push_back({{length(), int(text.size())}, attributes});
    // The text grows last, because length() above has to give the start of the new run.
    m_text += text;
    return *this;
}

void AttributedString::replace(TextRange range, const AttributedString& other)
{
    range = clamped(range);
    AttributedString result = substring({0, range.location});
    // The second length reaches past the end and is cut by clamped. Nothing in *this changes
    // before the final move, so other may be this very string.
    result.append(other).append(substring({range.end(), length()}));
    *this = std::move(result);
}

void AttributedString::replace(TextRange range, const QString& text)
{
    // At the end of the text the last character lends its attributes. In an empty text the index
    // is -1, which gives none.
    replace(range, AttributedString(text, attributesAt(std::min(clamped(range).location, length() - 1))));
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range)
{
    const AttributedString old = substring(range);
    AttributedString changed;
    for (const Run& run : old.m_runs)
        changed.append(old.m_text.mid(run.range.location, run.range.length), run.attributes.merged(attributes));
    replace(range, changed);
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range)
{
    replace(range, AttributedString(substring(range).string(), attributes));
}

AttributedString AttributedString::withDefaults(const TextAttributes& defaults) const
{
    AttributedString result;
    for (const Run& run : m_runs)
        result.append(m_text.mid(run.range.location, run.range.length), defaults.merged(run.attributes));
    return result;
}

TextRange AttributedString::clamped(TextRange range) const
{
    const int start = std::clamp(range.location, 0, length());
    // With 10 characters, {-2, 5} becomes {0, 3}. The 64-bit sum can't overflow, and a negative
    // length gives an empty range.
    const int end = int(std::clamp<qint64>(qint64(range.location) + range.length, start, length()));
    return {start, end - start};
}

} // namespace vzt::ui
