#pragma once

#include "platform/ui/gestures/GestureRecognizer.h"

#include <optional>

namespace vzt::ui {

/// Hands touches to the recognisers under them, and decides between those that want the same touch.
class GestureArena {
public:
    static GestureArena& instance();

    void touchBegan(const Touch& touch);
    /// Fingers that move together are seen together, so that a pinch does not look like a drag halfway.
    void touchesMoved(const std::vector<Touch>& touches);
    /// For a touch that ends or is cancelled.
    void touchEnded(const Touch& touch);

    /// Lets a recogniser leave `Possible` for `state`, puts that off, or makes it fail.
    void requestRecognition(GestureRecognizer& recognizer, GestureState state);
    /// Serves those that waited for a failure, and resets those that are over.
    void settle();
    bool includes(const GestureRecognizer& recognizer) const;

private:
    using Recognizers = std::vector<std::shared_ptr<GestureRecognizer>>;

    static bool accepts(GestureRecognizer& recognizer, const Touch& touch);
    static bool isListening(const GestureRecognizer& recognizer);
    static bool waitsFor(const GestureRecognizer& recognizer, const GestureRecognizer& other);
    static bool excludes(GestureRecognizer& winner, GestureRecognizer& other);
    static bool mayBegin(GestureRecognizer& recognizer);
    static void locate(GestureRecognizer& recognizer);
    bool isHeldBack(const GestureRecognizer& recognizer) const;
    bool isBeaten(GestureRecognizer& recognizer) const;
    void win(GestureRecognizer& recognizer, GestureState state);

    /// In the order in which they see touches.
    Recognizers m_members;
    std::optional<int> m_endingTouch;
    /// Above zero while recognisers are being called, when none may be reset.
    int m_depth = 0;
};

} // namespace vzt::ui
