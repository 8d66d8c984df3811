#pragma once

#include "kit/widgets/VZTAsyncImageView.h"
#include "platform/foundation/Clock.h"

namespace vzt {

/// The copy of a photo that grows into the slide show. It then waits in the key window, hidden, for the way back.
class ZoomingPhotoView : public VZTAsyncImageView {
public:
    static constexpr qint64 kTag = 102;
    static constexpr Seconds kDuration = 300ms;
    /// How far above its photo the copy starts and ends.
    static constexpr qreal kLift = 4;

    using VZTAsyncImageView::VZTAsyncImageView;

    /// The view that holds the tapped photo, which the way back leads to if it is a `PhotoStrip`.
    std::shared_ptr<ui::View> source() const { return m_source.lock(); }
    void setSource(std::weak_ptr<ui::View> source) { m_source = std::move(source); }

    /// The height in the window at which the copy meets a photo of `holder`.
    static qreal topInWindow(const ui::View& holder)
    {
        return holder.convertRectToView(holder.frame(), nullptr).top() - kLift;
    }

private:
    std::weak_ptr<ui::View> m_source;
};

} // namespace vzt
