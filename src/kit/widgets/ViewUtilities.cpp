/*
 * Gathers free functions that centre rectangles, measure labels, round corners, and build images.
 * The two height functions each keep a cache for as long as the program runs; neither takes a
 * lock, so calls to the same one must not overlap. The named corner functions all go through
 * `applyRoundedCorners`.
 */
#include "kit/widgets/ViewUtilities.h"

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/ShapeViews.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <QMultiHash>
#include <QPainter>

namespace vzt {

namespace {

constexpr float kPictureRatio = 1.777777f;

// Remembers label heights, to save laying out the same text again. Plain text finds the candidates
// and the full question picks among them, since the same words in another font or width can need
// another height.
class HeightCache {
public:
    qreal heightOf(const ui::Label& label, qreal width)
    {
        // Whatever else can alter a label's height must join the question, or labels that differ
        // in it would share one answer.
        const Question question{label.attributedText(), width, label.numberOfLines(), label.lineBreakMode()};
        // The const view keeps the lookup from detaching the hash.
        const auto [first, last] = std::as_const(m_answers).equal_range(question.text.string());
        const auto known = std::find_if(first, last, [&](const auto& answer) { return answer.first == question; });
        if (known != last)
            return known->second;

        // Texts carry their age, so a long session never stops bringing new ones.
        if (m_answers.size() >= kCapacity)
            m_answers.clear();
        // Measured after the clearing, so the cache never holds more than 5000 answers.
        const qreal height = label.sizeThatFits({width, ui::kUnlimited}).height();
        m_answers.insert(question.text.string(), {question, height});
        return height;
    }

private:
    static constexpr int kCapacity = 5000;

    struct Question {
        ui::AttributedString text;
        qreal width;
        int lineLimit;
        ui::LineBreakMode lineBreakMode;

        // Compares every field exactly: widths of 100 and 100.5 are separate questions.
        bool operator==(const Question&) const = default;
    };

    QMultiHash<QString, std::pair<Question, qreal>> m_answers;
};

} // namespace

// Keeps the left edge and the size. A height of 20 against a reference with top 100 and height 60
// gives a top of 120.
QRectF CGRectCenterAbsoluteVertically(QRectF rect, const QRectF& reference)
{
    rect.moveTop(ui::centered(rect.size(), reference).top());
    return rect;
}

// Only the size of `rect` counts; its position is ignored.
QRectF CGRectCenterAbsolute(const QRectF& rect, const QRectF& reference)
{
    return ui::centered(rect.size(), reference);
}

qreal HeightThatFits(const ui::Label& label, qreal width)
{
    static HeightCache cache;
    return cache.heightOf(label, width);
}

qreal HeightThatFits2(const ui::Label& label, qreal width)
{
    // A cache apart from that of `HeightThatFits`, so filling one does not empty the other.
    static HeightCache cache;
    return cache.heightOf(label, width);
}

void applyRoundedCorners(ui::View& view, ui::Corners corners, qreal radius)
{
    view.setCornerMask(corners, radius);
}

void applyRoundedCornersWithRadii(ui::View& view, qreal radius)
{
    applyRoundedCorners(view, ui::AllCorners, radius);
}

void applyRoundedCornersForTop(ui::View& view, qreal radius)
{
    applyRoundedCorners(view, ui::TopCorners, radius);
}

void applyRoundedCornersForBottom(ui::View& view)
{
    applyRoundedCorners(view, ui::BottomCorners);
}

void applyRoundedCornersForBottomRight(ui::View& view)
{
    applyRoundedCorners(view, ui::BottomRightCorner);
}

void applyRoundedCornersForBottomLeft(ui::View& view)
{
    applyRoundedCorners(view, ui::BottomLeftCorner);
}

void removeRoundedCorners(ui::View& view)
{
    applyRoundedCorners(view, ui::NoCorners, 0);
}

void endAllEditing(ui::View& view)
{
    // Climbs to the root first, so that editing ends wherever in the tree it is going on, not just
    // below `view`.
    ui::View* top = &view;
    while (top->superview())
        top = top->superview();
    top->endEditing();
}

void enableAlphaGradientEdges(ui::ScrollView& scrollView)
{
    // The fade becomes a sibling of the scroll view so that it does not scroll along, which takes
    // a superview. Each call adds another fade, sized to the frame of that moment.
    if (!scrollView.superview())
        return;
    const auto fade = scrollView.superview()->add<ui::GradientView>(scrollView.frame());
    fade->setColors({Qt::transparent, Qt::darkGray});
    // Covers the last fifth: in a frame 300 wide, it runs from 240 to 300.
    fade->setStartPoint({0.8, 1});
    fade->setEndPoint({1, 1});
}

void extendToFullScreenLayout(ui::ViewController& controller)
{
    controller.setExtendedLayoutIncludesOpaqueBars(true);
}

qreal defaultHeightForWidth(qreal width)
{
    // A width of 320 gives a height of about 180.
    return float(width) / kPictureRatio;
}

ui::Image imageScaledToSize(const ui::Image& image, const QSizeF& size)
{
    return image.scaled(size, 1);
}

ui::Image maskImageToPath(const ui::Image& image, const QPainterPath& path)
{
    // Unlike a clip path, a filled one has smooth edges.
    return ui::Image::painted(image.size(), [&](QPainter& painter) {
        painter.fillPath(path, Qt::black);
        // The order matters: the path is painted first, and this mode then keeps the image only
        // where there is paint already, in proportion to its opacity. The path is in the image's
        // own coordinates, and an empty one leaves nothing visible.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        image.draw(painter, QPointF());
    });
}

} // namespace vzt
