#pragma once

#include "platform/ui/text/Font.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace vzt::ui {

enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

enum class LineBreakMode {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

/// A stretch of text, in UTF-16 units.
struct TextRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool contains(int index) const { return index >= location && index < end(); }
    bool operator==(const TextRange&) const = default;
};

/// Distances are in points, and 0 means "not set". A paragraph takes the style of its first character.
struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    qreal lineSpacing = 0;
    qreal paragraphSpacing = 0;
    qreal paragraphSpacingBefore = 0;
    qreal minimumLineHeight = 0;
    qreal maximumLineHeight = 0;
    qreal lineHeightMultiple = 0;
    qreal firstLineHeadIndent = 0;
    /// The indent of the other lines, and where a tab in a hanging first line leads.
    qreal headIndent = 0;

    bool operator==(const ParagraphStyle&) const = default;
};

/// Written as `{ .font = font, .color = color }`.
struct TextAttributes {
    std::optional<Font> font = {};
    std::optional<QColor> color = {};
    std::optional<QColor> backgroundColor = {};
    std::optional<ParagraphStyle> paragraphStyle = {};
    std::optional<qreal> kern = {};
    /// Points above the baseline.
    std::optional<qreal> baselineOffset = {};
    std::optional<bool> underline = {};
    std::optional<bool> strikethrough = {};
    /// The address as it was written.
    std::optional<QString> link = {};

    /// These attributes, with every one that `other` sets replaced.
    TextAttributes merged(const TextAttributes& other) const;
    bool operator==(const TextAttributes&) const = default;
};

/// Text with attributes. A value, usable on any thread. Ranges that reach outside the text are cut to it.
class AttributedString {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(const QString& text, const TextAttributes& attributes = {});

    const QString& string() const { return m_text; }
    int length() const { return int(m_text.size()); }
    bool isEmpty() const { return m_text.isEmpty(); }
    TextRange wholeRange() const { return {0, length()}; }

    /// The longest stretches of equal attributes, in order. They cover the text.
    const std::vector<Run>& runs() const { return m_runs; }
    /// Null outside the text.
    const Run* runAt(int index) const;
    TextAttributes attributesAt(int index) const;
    AttributedString substring(TextRange range) const;

    AttributedString& append(const AttributedString& other);
    AttributedString& append(const QString& text, const TextAttributes& attributes = {});
    void insert(int index, const AttributedString& other) { replace({index, 0}, other); }
    void remove(TextRange range) { replace(range, AttributedString()); }
    void replace(TextRange range, const AttributedString& other);
    /// The new text takes the attributes of the first character that it replaces.
    void replace(TextRange range, const QString& text);

    /// Lays the attributes over those already there.
    void addAttributes(const TextAttributes& attributes, TextRange range);
    void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, wholeRange()); }
    void setAttributes(const TextAttributes& attributes, TextRange range);
    /// A copy in which `defaults` fill in whatever a run does not set.
    AttributedString withDefaults(const TextAttributes& defaults) const;

    bool operator==(const AttributedString&) const = default;

private:
    TextRange clamped(TextRange range) const;

    QString m_text;
    std::vector<Run> m_runs;
};

} // namespace vzt::ui
