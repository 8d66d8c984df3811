#pragma once

#include "platform/foundation/Object.h"

namespace vzt::ui {
class View;
}

namespace vzt::ads {

/// A place for one ad: a banner, or a video before the content.
class AdSlot : public Object {
public:
    /// A banner's view, at the creative's size. Null for a pre-roll, and for a slot that the server left empty.
    virtual std::shared_ptr<ui::View> slotBase() const { return nullptr; }

    virtual void preload() { }
    virtual void play() = 0;
    virtual void pause() { }
    virtual void resume() { }
    virtual void stop() { }
};

} // namespace vzt::ads
