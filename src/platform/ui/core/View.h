#pragma once

#include "platform/ui/core/Geometry.h"
#include "platform/ui/core/Responder.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace vzt::ui {

class GestureRecognizer;
class Window;
struct ViewState;

/// Which of a view's lengths give way when its superview is resized.
enum AutoresizingFlag {
    FlexibleNone = 0,
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
    FlexibleSize = FlexibleWidth | FlexibleHeight,
    FlexibleMargins = FlexibleLeftMargin | FlexibleRightMargin | FlexibleTopMargin | FlexibleBottomMargin,
};
/// `AutoresizingFlag` values joined with `|`.
using AutoresizingMask = unsigned;

/// Cast by the background's shape or, without a background, by the view's own content. A view that clips casts none.
struct Shadow {
    QColor color = Qt::black;
    qreal opacity = 0;
    QPointF offset{0, -3};
    qreal radius = 3;

    bool operator==(const Shadow&) const = default;
};

enum class AccessibilityRole {
    None,
    Text,
    Image,
    Button,
    Link,
    TextField,
    Slider,
    Indicator,
    Cell,
    Alert,
    Document,
    /// One of a set of choices, of which one is checked.
    RadioButton,
    /// A button that stays on or off.
    Toggle,
    /// The title of what follows, such as a group of stories. Read, but not acted on.
    Heading,
    /// Tells of something that has just begun, such as the radio's next item: readers hear it as it comes, wherever
    /// they are.
    Notification,
};

/// Where the caret stands in a text that is edited, and where the selection that it ends begins.
struct TextSelection {
    int cursor = 0;
    int anchor = 0;

    bool operator==(const TextSelection&) const = default;
};

/// The controller of a view. It stands between the view and its superview in the responder chain.
class ViewOwner : public Responder {
public:
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }
    virtual void viewWillMoveToWindow(Window* window) { }
    virtual void viewDidMoveToWindow() { }
};

/// A rectangle that shows content, holds subviews and takes touches. Main thread only. A view outside a window costs
/// little and needs no display.
///
/// Frame, bounds, centre, transform, alpha, background colour and corner radius can be animated (see Animation.h).
class View : public Responder {
public:
    explicit View(const QRectF& frame = {});
    ~View() override;

    // Geometry. Values that are not finite count as 0, and so do negative sizes.

    /// In the superview's coordinates; with a transform, the box around the transformed view.
    QRectF frame() const;
    virtual void setFrame(const QRectF& frame);
    /// In the view's own coordinates. Moving the origin scrolls the subviews; resizing keeps the centre.
    QRectF bounds() const;
    virtual void setBounds(const QRectF& bounds);
    void setBoundsOrigin(const QPointF& origin);
    QPointF center() const;
    void setCenter(const QPointF& center);
    /// Applied about the centre. Positive angles turn clockwise.
    QTransform transform() const;
    void setTransform(const QTransform& transform);
    /// Each replaces the whole transform.
    void setScale(qreal scale);
    void setRotation(qreal radians);

    // The frame, piece by piece.
    qreal x() const { return frame().x(); }
    qreal y() const { return frame().y(); }
    qreal width() const { return frame().width(); }
    qreal height() const { return frame().height(); }
    qreal maxX() const { return frame().right(); }
    qreal maxY() const { return frame().bottom(); }
    QPointF origin() const { return frame().topLeft(); }
    QSizeF size() const { return frame().size(); }
    void setX(qreal x);
    void setY(qreal y);
    void setWidth(qreal width);
    void setHeight(qreal height);
    void setOrigin(const QPointF& origin);
    void setSize(const QSizeF& size);
    void setCenterX(qreal x);
    void setCenterY(qreal y);

    /// A null view stands for the window.
    QPointF convertPointToView(const QPointF& point, const View* view) const;
    QPointF convertPointFromView(const QPointF& point, const View* view) const;
    QRectF convertRectToView(const QRectF& rect, const View* view) const;
    QRectF convertRectFromView(const QRectF& rect, const View* view) const;

    // Hierarchy. A view owns its subviews; the last is the topmost. Adding one again moves it. Null is ignored.

    View* superview() const;
    Window* window() const;
    /// Whether the view has ever been in a window. Out of every window, this tells a screen that has shown and is now
    /// covered from one that is still being built.
    bool hasBeenInWindow() const;
    /// A copy, so the loop over it may add and remove.
    std::vector<std::shared_ptr<View>> subviews() const;
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, int index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void bringSubviewToFront(const std::shared_ptr<View>& view) { bringSubviewToFront(view.get()); }
    void sendSubviewToBack(const std::shared_ptr<View>& view) { sendSubviewToBack(view.get()); }
    void removeFromSuperview();
    void removeAllSubviews();
    /// True for the view itself too.
    bool isDescendantOfView(const View* view) const;

    /// Makes a view and adds it: `m_title = add<ui::Label>();`
    template <class T = View, class... Arguments>
    std::shared_ptr<T> add(Arguments&&... arguments)
    {
        auto view = make<T>(std::forward<Arguments>(arguments)...);
        addSubview(view);
        return view;
    }

    /// The nearest superview of a class, or null.
    template <class T>
    T* ancestor() const
    {
        for (View* view = superview(); view; view = view->superview()) {
            if (auto* match = dynamic_cast<T*>(view))
                return match;
        }
        return nullptr;
    }

    qint64 tag() const;
    void setTag(qint64 tag);
    /// Both search depth first, beginning with this view.
    std::shared_ptr<View> viewWithTag(qint64 tag);
    std::shared_ptr<View> findView(const std::function<bool(View&)>& matches);

    ViewOwner* owner() const;
    void setOwner(std::weak_ptr<ViewOwner> owner);
    Responder* nextResponder() const override;

    // Layout. A new size or bounds origin, or a change of subviews, asks for it.

    /// Layout then runs on the main loop's next turn, once the view is in a window.
    void setNeedsLayout();
    bool needsLayout() const;
    /// Lays out now whatever needs it at or below this view, in a window or not.
    void layoutIfNeeded();
    AutoresizingMask autoresizingMask() const;
    void setAutoresizingMask(AutoresizingMask mask);
    bool autoresizesSubviews() const;
    void setAutoresizesSubviews(bool autoresizes);
    /// The present size, unless overridden.
    virtual QSizeF sizeThatFits(const QSizeF& limit) const;
    /// Takes the size that fits, keeping the origin.
    virtual void sizeToFit();
    /// The content's natural size; -1 where it has none.
    virtual QSizeF intrinsicContentSize() const { return {-1, -1}; }
    /// The margins that do not count when a bar lines the view up with its edge.
    virtual EdgeInsets alignmentRectInsets() const { return {}; }
    /// Asks the superview for layout.
    void invalidateIntrinsicContentSize();

    // Appearance

    /// Transparent at first.
    QColor backgroundColor() const;
    virtual void setBackgroundColor(const QColor& color);
    qreal alpha() const;
    void setAlpha(qreal alpha);
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    /// Rounds the background and the border; content and subviews too when the view clips.
    qreal cornerRadius() const;
    void setCornerRadius(qreal radius);
    /// Clips the view and its subviews to its bounds, with some corners rounded. `NoCorners` removes the mask.
    void setCornerMask(Corners corners, qreal radius);
    Corners maskedCorners() const;
    /// Drawn inside the bounds, above the subviews.
    void setBorder(qreal width, const QColor& color);
    void setBorderWidth(qreal width) { setBorder(width, borderColor()); }
    void setBorderColor(const QColor& color) { setBorder(borderWidth(), color); }
    qreal borderWidth() const;
    QColor borderColor() const;
    Shadow shadow() const;
    void setShadow(const Shadow& shadow);
    /// Inherited from the superview unless set. An invalid colour inherits again.
    QColor tintColor() const;
    void setTintColor(const QColor& color);

    // Content

    /// Shows a picture above the background without calling `draw`. Its device pixel ratio is its scale. With cap
    /// insets, only the middle stretches.
    void setContents(const QImage& image, const EdgeInsets& capInsets = {});
    /// The same for a picture that is soon replaced, such as a video frame: it is not resampled beforehand.
    void setLiveContents(const QImage& image);
    QImage contents() const;
    ContentMode contentMode() const;
    void setContentMode(ContentMode mode);
    /// Has `draw` called again before the next frame. A new size does so too; moving, fading and scaling do not.
    void setNeedsDisplay();
    /// Paints the view and its subviews as they will be when animations end, the top left corner at the origin.
    void render(QPainter& painter);
    /// The same as a picture, at the screen's scale unless another is given. Web content is left out.
    QImage snapshot(qreal scale = 0);

    // Animation

    /// Of this view alone.
    bool isAnimating() const;
    /// Jumps to the end values. Completions are told that they did not finish.
    void removeAllAnimations();
    /// What is on the screen at this moment of an animation.
    QRectF presentationFrame() const;
    QRectF presentationBounds() const;
    qreal presentationAlpha() const;

    // Input

    bool isUserInteractionEnabled() const;
    void setUserInteractionEnabled(bool enabled);
    /// While such a view is touched no other is, and the other way round.
    bool isExclusiveTouch() const;
    void setExclusiveTouch(bool exclusive);
    /// The deepest view that takes a touch at a point of this view. Hidden, transparent and disabled views take none.
    virtual View* hitTest(const QPointF& point);
    virtual bool pointInside(const QPointF& point) const;
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;
    /// Makes a recogniser and adds it: `addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { close(); }));`
    template <class T, class Action>
    std::shared_ptr<T> addGesture(Action action)
    {
        auto recognizer = make<T>();
        recognizer->addAction(std::move(action));
        addGestureRecognizer(recognizer);
        return recognizer;
    }
    /// A veto, asked of the touched view and of the recogniser's own.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
    /// True for controls: a single tap on one is not an ancestor's tap gesture.
    virtual bool claimsTaps() const { return false; }
    /// Makes the first responder resign if it is at or below this view.
    void endEditing();

    // Accessibility

    /// The text that the view itself shows.
    virtual QString accessibilityText() const { return {}; }
    /// The name that was set, or else the text.
    virtual QString accessibilityLabel() const;
    /// What the element holds, read after its name: the text typed into a field, a slider's position.
    virtual QString accessibilityValue() const { return {}; }
    /// For an element that stands somewhere within a range, as a slider does: how far along, from 0 to 1.
    virtual std::optional<double> accessibilityFraction() const { return std::nullopt; }
    /// Whether that value also moves by itself, as a playing video's position does: readers then hear of it only when a
    /// reader's step moved it.
    virtual bool accessibilityValueMovesByItself() const { return false; }
    /// For an element that stands within a range: a reader's step up or down along it, as the arrows make. False where
    /// it takes no steps.
    virtual bool accessibilityIncrement() { return false; }
    virtual bool accessibilityDecrement() { return false; }
    /// For an element whose text is edited: its caret and selection within `accessibilityValue`.
    virtual std::optional<TextSelection> accessibilityTextSelection() const { return std::nullopt; }
    /// A reader's move of that caret or selection.
    virtual void setAccessibilityTextSelection(TextSelection) { }
    /// The box of each character of the text that readers read in the element, in its own coordinates: its value if it
    /// is edited, else its label. None where the view cannot say.
    virtual std::vector<QRectF> accessibilityCharacterRects() const { return {}; }
    /// What a reader's press asks of the element: to do what a tap on it does, without the tap. By default a view that
    /// takes touches works its own tap recogniser. False leaves it to a tap on the element.
    virtual bool accessibilityActivate();
    void setAccessibilityLabel(const QString& label);
    /// Read after the name, role and value, as more about the element: an alert's message and the choices it offers,
    /// or a list's item's place in it.
    virtual QString accessibilityHint() const;
    void setAccessibilityHint(const QString& hint);
    virtual AccessibilityRole accessibilityRole() const;
    void setAccessibilityRole(AccessibilityRole role);
    /// Unless set, true for a view that has a label or shows text.
    bool isAccessibilityElement() const;
    void setIsAccessibilityElement(bool isElement);
    /// Hides this view and all below it from screen readers.
    bool accessibilityElementsHidden() const;
    void setAccessibilityElementsHidden(bool hidden);
    /// While such a view shows, screen readers skip whatever lies behind it, as they would behind an opaque view.
    bool accessibilityViewIsModal() const;
    void setAccessibilityViewIsModal(bool isModal);
    /// For what stays while screens come and go, such as a ticker or a tray: a new screen's reading never starts in it.
    bool accessibilityOutlastsScreens() const;
    void setAccessibilityOutlastsScreens(bool outlasts);
    /// For content that is read through, such as a story: each of its elements is a stop of the keyboard's, also its
    /// texts, pictures and headings, and the reader's walk through them scrolls each into sight.
    bool accessibilityReadsThrough() const;
    void setAccessibilityReadsThrough(bool readsThrough);
    /// For radio buttons and toggles: whether it is on. Unset for what cannot be checked.
    virtual std::optional<bool> accessibilityChecked() const;
    void setAccessibilityChecked(std::optional<bool> checked);
    /// For a button that shows and hides what it serves in place, such as a cell's menu: whether that shows. Unset for
    /// what opens nothing in place.
    std::optional<bool> accessibilityExpanded() const;
    void setAccessibilityExpanded(std::optional<bool> expanded);
    /// False for what takes no action now, such as a dimmed button, which readers hear as unavailable.
    virtual bool accessibilityEnabled() const { return true; }
    /// True for an element that speaks for the views below it, such as a cell that opens something: their texts become
    /// its name, and only the controls among them stay elements of their own.
    virtual bool accessibilityGroupsContent() const { return false; }
    /// Without namespaces, for diagnostics.
    QString className() const;

    /// For the toolkit's core only.
    ViewState& state() const { return *m_state; }

protected:
    virtual void layoutSubviews() { }
    /// After the size or the origin of the bounds changed, by whatever call.
    virtual void boundsDidChange(const QRectF& oldBounds) { }
    virtual void willMoveToSuperview(View* superview) { }
    virtual void didMoveToSuperview() { }
    virtual void willMoveToWindow(Window* window) { }
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(View& subview) { }
    virtual void willRemoveSubview(View& subview) { }
    /// Redraws, unless overridden.
    virtual void tintColorDidChange() { setNeedsDisplay(); }

private:
    friend struct ViewState;

    /// Override to paint above the background, in points from the view's top left corner and with antialiasing on.
    /// The result is kept until `setNeedsDisplay`. Private because views that do not override it need no bitmap.
    virtual void draw(QPainter& painter);

    std::unique_ptr<ViewState> m_state;
};

} // namespace vzt::ui
