#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"
#include "platform/foundation/Clock.h"

namespace vzt {

namespace ui {
class PanGestureRecognizer;
}
class KPADrawerCollectionViewCell;

class KPADrawerCollectionViewCellDelegate {
public:
    virtual ~KPADrawerCollectionViewCellDelegate() = default;

    virtual void didBeginInteractingWithCell(KPADrawerCollectionViewCell& cell) { }
    virtual void didEndInteractingWithCell(KPADrawerCollectionViewCell& cell) { }
    virtual void didOpenDrawerForCell(KPADrawerCollectionViewCell& cell) { }
    /// Whether pulling a closed cell to the right means anything, and that it has been pulled far enough.
    virtual bool canSwipeLeft() = 0;
    virtual void didSwipeToDismiss() = 0;
};

/// A cell whose centre view slides to the left, down to a ledge, and uncovers a drawer.
class KPADrawerCollectionViewCell : public VZTCollectionViewCell {
public:
    enum class DrawerState { Closed = 0, Open = 1 };
    static constexpr qreal kLedgeSize = 100;

    void setDrawerDelegate(std::weak_ptr<KPADrawerCollectionViewCellDelegate> delegate)
    {
        m_delegate = std::move(delegate);
    }
    /// It changes only when an animation has ended.
    DrawerState drawerState() const { return m_drawerState; }
    void closeDrawerAnimated(bool animated);

    void prepareForReuse() override;
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

protected:
    void setUp() override;
    void layoutSubviews() override;

    ui::View& centerView() const { return *m_centerView; }
    /// It lies to the right of the ledge.
    ui::View& rightView() const { return *m_rightView; }
    void setDrawerEnabled(bool enabled);

private:
    qreal travel() const { return std::max(bounds().width() - kLedgeSize, 1.0); }
    int directionWithPercentage(qreal percentage) const;
    Seconds animationDurationWithVelocity(qreal velocity) const;

    void handlePanGestureRecognizer();
    void followFinger();
    void moveWithDuration(Seconds duration, int direction);
    void bounceToCenter();
    void setOffset(qreal offset);

    std::weak_ptr<KPADrawerCollectionViewCellDelegate> m_delegate;
    std::shared_ptr<ui::View> m_centerView;
    std::shared_ptr<ui::View> m_rightView;
    std::shared_ptr<ui::PanGestureRecognizer> m_panGestureRecognizer;
    DrawerState m_drawerState = DrawerState::Closed;
    qreal m_offset = 0;
    bool m_hasSwipedToDismiss = false;
};

} // namespace vzt
