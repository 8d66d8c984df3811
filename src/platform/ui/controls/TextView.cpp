/*
 * Lays out styled text, draws it in stacked tiles, and handles taps on links and selection by
 * holding. The layout is built on demand and cached for one width; changes to text or style drop
 * it, while changes to insets or selection only ask for a redraw. Points from gestures are moved
 * into the layout's coordinates to find characters, and rectangles from the layout are moved back
 * by the same origin. A selection lasts while the view is first responder: `resignFirstResponder`
 * is the one place that clears it together with the Copy button and the touch observer.
 */
#include "platform/ui/controls/TextView.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/Gestures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace vzt::ui {

namespace {

constexpr qreal kTileHeight = 1024;
constexpr QSizeF kCopyButtonSize(72, 36);
constexpr qreal kCopyButtonGap = 8;
constexpr qreal kCopyButtonRadius = 8;
constexpr qreal kCopyFontSize = 14;
const QColor kCopyButtonColor(30, 30, 30);
const QColor kSelectionColor(0, 122, 255, 60);

} // namespace

/// Shows one band of the text, because a long article is taller than any one bitmap may be.
class TextView::Tile : public View {
    void draw(QPainter& painter) override
    {
        // Shifts the painter so that the owner can draw in its own coordinates: the tile at 1024
        // shows at its top what lies 1024 down the text.
        painter.translate(0, -y());
        if (const auto* owner = ancestor<TextView>())
            owner->drawContent(painter);
    }
};

TextView::~TextView()
{
    // The button is a subview of the window, not of this view, so it has to be taken away here.
    if (m_copyButton)
        m_copyButton->removeFromSuperview();
}

void TextView::setUp()
{
    View::setUp();
    m_tap = addGesture<TapGestureRecognizer>(
        guarded(this, [this](TapGestureRecognizer& tap) { handleTap(tap.locationInView(this)); }));
    m_hold = addGesture<LongPressGestureRecognizer>(
        guarded(this, [this](LongPressGestureRecognizer& hold) { handleHold(hold); }));
}

void TextView::setAttributedText(const AttributedString& text)
{
    // Setting equal text again keeps the selection and the layout.
    if (text == m_text)
        return;
    m_text = text;
    // The selection holds indices into the previous text, so it must go.
    resignFirstResponder();
    textDidChange();
}

void TextView::setFont(const Font& font)
{
    m_defaults.font = font;
    textDidChange();
}

void TextView::setTextColor(const QColor& color)
{
    // Colours are part of the styled string in the layout, so even a new colour needs a new
    // layout.
    m_defaults.color = color;
    textDidChange();
}

void TextView::setTextAlignment(TextAlignment alignment)
{
    m_defaults.paragraphStyle = ParagraphStyle{.alignment = alignment};
    textDidChange();
}

void TextView::setLinkTextAttributes(const TextAttributes& attributes)
{
    m_linkAttributes = attributes;
    textDidChange();
}

void TextView::setTextContainerInset(const EdgeInsets& inset)
{
    // The layout need not be dropped: another left or right inset changes the width that
    // `layoutForWidth` compares, and top and bottom only move the origin.
    m_inset = inset;
    redraw();
}

void TextView::setLineFragmentPadding(qreal padding)
{
    m_linePadding = padding;
    redraw();
}

void TextView::setSelectable(bool selectable)
{
    m_isSelectable = selectable;
    if (!selectable)
        resignFirstResponder();
}

EdgeInsets TextView::margins() const
{
    // With the initial values this is 8 above and below and 5 at each side, so a view 300 wide
    // lays out its text in 290.
    return {m_inset.top, m_inset.left + m_linePadding, m_inset.bottom, m_inset.right + m_linePadding};
}

const TextLayout& TextView::layoutForWidth(qreal width) const
{
    // The cache holds one layout, so asking for another width replaces it. The returned reference
    // is good only until then or until the text or style changes.
    width -= margins().horizontal();
    if (m_layout && m_layoutWidth == width)
        return *m_layout;

    AttributedString styled;
    for (const auto& [range, attributes] : m_text.runs()) {
        // Link attributes win over the run's own, and the defaults fill in what is still unset.
        // The characters are copied unchanged, which keeps layout indices valid for `m_text`.
        styled.append(m_text.string().mid(range.location, range.length),
            m_defaults.merged(attributes.link ? attributes.merged(m_linkAttributes) : attributes));
    }
    m_layout = std::make_unique<TextLayout>(styled, TextLayoutOptions{.width = width});
    m_layoutWidth = width;
    return *m_layout;
}

QSizeF TextView::sizeThatFits(const QSizeF& limit) const
{
    return layoutForWidth(limit.width()).size() + QSizeF(margins().horizontal(), margins().vertical());
}

std::optional<int> TextView::characterIndexAt(const QPointF& point) const
{
    return layout().characterIndexAt(point - textOrigin());
}

std::vector<QRectF> TextView::rectsForRange(TextRange range) const
{
    auto rects = layout().rectsForRange(range);
    for (QRectF& rect : rects)
        rect.translate(textOrigin());
    return rects;
}

std::vector<QRectF> TextView::accessibilityCharacterRects() const
{
    std::vector<QRectF> rects = layout().characterRects(int(m_text.string().size()));
    for (QRectF& rect : rects) {
        // A null rectangle has no area to place, so it is passed on as it came.
        if (!rect.isNull())
            rect.translate(textOrigin());
    }
    return rects;
}

void TextView::textDidChange()
{
    m_layout.reset();
    redraw();
}

void TextView::redraw()
{
    // Tiles are both laid out and repainted, since a new text height may need another number of
    // them.
    setNeedsLayout();
    for (const auto& tile : m_tiles)
        tile->setNeedsDisplay();
}

void TextView::layoutSubviews()
{
    // Tiles cover only the text that fits the bounds. A height of 2500 takes three: two of 1024
    // and one of 452. The lower limit of zero keeps a negative height from becoming a huge
    // unsigned count.
    const qreal height = std::min(bounds().height(), sizeThatFits(bounds().size()).height());
    const auto count = size_t(std::max(std::ceil(height / kTileHeight), 0.0));
    for (; m_tiles.size() > count; m_tiles.pop_back())
        m_tiles.back()->removeFromSuperview();
    while (m_tiles.size() < count) {
        m_tiles.push_back(make<Tile>());
        // Touches must reach the text view, whose gestures work on its own coordinates. Index 0
        // puts the tiles behind other subviews.
        m_tiles.back()->setUserInteractionEnabled(false);
        insertSubview(m_tiles.back(), 0);
    }
    for (size_t index = 0; index < count; ++index) {
        const qreal top = index * kTileHeight;
        m_tiles[index]->setFrame({0, top, bounds().width(), std::min(kTileHeight, height - top)});
    }
}

void TextView::drawContent(QPainter& painter) const
{
    // The selection is painted first so that the text lies over it.
    for (const QRectF& rect : rectsForRange(m_selection))
        painter.fillRect(rect, kSelectionColor);
    layout().draw(painter, textOrigin());
}

std::optional<TextRange> TextView::linkRangeAt(const QPointF& point) const
{
    const auto index = characterIndexAt(point);
    // This relies on index -1 having no link, which also ends the backward search below at the
    // start of the text.
    const auto link = m_text.attributesAt(index.value_or(-1)).link;
    if (!link)
        return std::nullopt;
    int start = *index;
    int end = *index;
    // A link may span several runs, for example when one word in it is bold. With runs 4 to 8 and
    // 8 to 12 sharing a link, a tap at 9 moves the start to 8 and then 4, and the end to 12.
    while (m_text.attributesAt(start - 1).link == link)
        start = m_text.runAt(start - 1)->range.location;
    while (m_text.attributesAt(end).link == link)
        end = m_text.runAt(end)->range.end();
    return TextRange{start, end - start};
}

bool TextView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    // A tap beside the links is left to the views around.
    if (&recognizer == m_tap.get())
        return linkRangeAt(recognizer.locationInView(this)).has_value();
    if (&recognizer == m_hold.get())
        return canBecomeFirstResponder() && characterIndexAt(recognizer.locationInView(this));
    return true;
}

void TextView::handleTap(const QPointF& point)
{
    const auto range = linkRangeAt(point);
    if (const auto delegate = m_delegate.lock(); delegate && range)
        delegate->textViewDidTapLink(*this, *m_text.attributesAt(range->location).link, *range);
}

void TextView::handleHold(const LongPressGestureRecognizer& hold)
{
    const TextRange word = wordAt(hold.locationInView(this));
    if (hold.state() == GestureState::Began && becomeFirstResponder())
        m_firstSelectedWord = word;
    // Covers a refused focus as well as one lost during the hold, for instance to the wheel; later
    // events then select nothing.
    if (!isFirstResponder())
        return;

    if (hold.isActive()) {
        // The first word stays selected whichever way the finger goes. If it spans 10 to 15,
        // dragging back to a word at 3 to 6 selects 3 to 15.
        const int start = std::min(word.location, m_firstSelectedWord.location);
        select({start, std::max(word.end(), m_firstSelectedWord.end()) - start});
    } else if (hold.state() == GestureState::Ended) {
        showCopyButton();
    } else {
        resignFirstResponder();
    }
}

TextRange TextView::wordAt(const QPointF& point) const
{
    // Beside a line there is no character under the finger, so the one before the nearest caret
    // position is used.
    const int index = characterIndexAt(point).value_or(std::max(layout().caretIndexAt(point - textOrigin()) - 1, 0));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, m_text.string());
    words.setPosition(index);
    // Going forward first and then back finds the right word even when the index is its first
    // character. In "hello world", index 6 gives 11 and then 6. Empty text has no boundary to find
    // and yields an empty range.
    const int end = int(words.toNextBoundary());
    const int start = int(words.toPreviousBoundary());
    return start < 0 ? TextRange() : TextRange{start, end - start};
}

void TextView::select(TextRange range)
{
    // Dragging within the same word changes nothing and so repaints nothing.
    if (std::exchange(m_selection, range) != range)
        redraw();
}

void TextView::showCopyButton()
{
    const auto rects = rectsForRange(m_selection);
    if (rects.empty() || !window())
        return;
    const QRectF firstLine = convertRectToView(rects.front(), window());
    const QRectF room = inset(window()->bounds(), kCopyButtonGap, kCopyButtonSize.height());
    QRectF frame = centered(kCopyButtonSize, firstLine);
    // The left limit is applied last, so it wins in a window too narrow for both.
    frame.moveLeft(std::max(std::min(frame.left(), room.right() - frame.width()), room.left()));
    // The button sits 8 above the first selected line: for a line at 100 its top is 100 - 8 - 36 =
    // 56. Near the top of the window it is held at the edge of the room instead.
    frame.moveTop(std::max(firstLine.top() - kCopyButtonGap - frame.height(), room.top()));

    if (!m_copyButton) {
        m_copyButton = make<Button>();
        m_copyButton->setTitle(QStringLiteral("Copy"));
        m_copyButton->titleLabel()->setFont(Font::system(kCopyFontSize));
        m_copyButton->setBackgroundColor(kCopyButtonColor);
        m_copyButton->setCornerRadius(kCopyButtonRadius);
        m_copyButton->onTap(guarded(this, [this] { copySelection(); }));
    }
    m_copyButton->setFrame(frame);
    window()->addSubview(m_copyButton);
    m_touchesElsewhere = observeTouches(guarded(this, [this](const Touch& touch) {
        // Touches on the button are excepted, because resigning clears the selection that its tap
        // is about to copy.
        if (touch.phase == Touch::Phase::Began && touch.view != m_copyButton)
            resignFirstResponder();
    }));
}

void TextView::copySelection()
{
    // The text is taken before resigning, which empties the selection. Line separators become
    // ordinary newlines on the clipboard.
    QGuiApplication::clipboard()->setText(
        text().mid(m_selection.location, m_selection.length).replace(QChar::LineSeparator, u'\n'));
    resignFirstResponder();
}

bool TextView::keyPressed(const QKeyEvent& event)
{
    if (m_selection.length == 0 || !event.matches(QKeySequence::Copy))
        return false;
    copySelection();
    return true;
}

bool TextView::wheelScrolled(const WheelEvent&)
{
    // The button would stay behind while the text moves.
    resignFirstResponder();
    return false;
}

bool TextView::resignFirstResponder()
{
    // This clean-up also runs when the view is not first responder, so callers need not check.
    select({});
    m_touchesElsewhere.cancel();
    if (m_copyButton)
        m_copyButton->removeFromSuperview();
    return View::resignFirstResponder();
}

} // namespace vzt::ui
