#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/core/View.h"

namespace vzt::ui {

/// The spinner. It is made at its natural size, 37 points when large and else 20, and stays centred in any other.
class ActivityIndicatorView : public View {
public:
    enum class Style { WhiteLarge = 0, White = 1, Gray = 2 };

    explicit ActivityIndicatorView(Style style = Style::White);

    Style style() const { return m_style; }
    void setStyle(Style style);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_isSpinning; }
    /// True at first.
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void setHidden(bool hidden) override;
    QSizeF sizeThatFits(const QSizeF& limit) const override { return intrinsicContentSize(); }
    QSizeF intrinsicContentSize() const override;

protected:
    void setUp() override;
    void layoutSubviews() override;
    void didMoveToWindow() override { updateTimer(); }

private:
    void paintWheel();
    void updateTimer();

    Style m_style;
    QColor m_color;
    std::shared_ptr<View> m_wheel;
    Timer m_timer;
    int m_step = 0;
    bool m_isSpinning = false;
    bool m_hidesWhenStopped = true;
};

} // namespace vzt::ui
