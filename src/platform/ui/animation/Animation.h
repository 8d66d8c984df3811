#pragma once

#include "platform/foundation/Clock.h"

#include <functional>

namespace vzt::ui {

class View;

enum class Curve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

/// How far a motion has come at `progress`; both run from 0 to 1.
double ease(Curve curve, double progress);

struct AnimationOptions {
    Seconds duration = 200ms;
    Seconds delay = 0s;
    Curve curve = Curve::EaseInOut;
    /// Starts from what is on the screen rather than from the end of an animation that it interrupts.
    bool beginFromCurrentState = false;
    /// Without this, the views that move take no touches meanwhile.
    bool allowUserInteraction = false;
    /// For ever, until the animation is removed or replaced.
    bool repeat = false;
    bool autoreverse = false;
};

/// `finished` is false when the animation was replaced or removed before its end.
using AnimationCompletion = std::function<void(bool finished)>;

/// Runs `changes` now. The view properties it sets, also through `layoutIfNeeded`, take their end values at once, and
/// only the picture moves. The completion always runs, and never before this returns.
void animate(
    const AnimationOptions& options, const std::function<void()>& changes, AnimationCompletion completion = {});

/// Runs `changes` outside any animation that is being set up.
void performWithoutAnimation(const std::function<void()>& changes);

/// Whether the caller is inside the `changes` of an animation.
bool isInsideAnimation();

/// Fades from how `view` looks now to how it looks after `changes`, and after whatever else changes in this turn of
/// the main loop.
void crossDissolve(View& view, Seconds duration = 250ms, const std::function<void()>& changes = {},
    AnimationCompletion completion = {});

} // namespace vzt::ui
