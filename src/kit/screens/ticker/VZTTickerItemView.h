#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class Label;
}

class VZTItemModel;
class VZTTickerIndicatorView;
class VZTTickerItemView;

class VZTTickerItemViewDelegate {
public:
    virtual ~VZTTickerItemViewDelegate() = default;
    virtual void didSelectTickerItemView(VZTTickerItemView& view) = 0;
};

/// One item of the ticker: a badge, and a title that slides when it is too long.
class VZTTickerItemView : public ui::View {
public:
    VZTTickerItemView(const QRectF& frame, std::shared_ptr<VZTItemModel> item);

    std::shared_ptr<VZTItemModel> itemModel() const { return m_itemModel; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    void setDelegate(std::weak_ptr<VZTTickerItemViewDelegate> delegate) { m_delegate = std::move(delegate); }
    void setHasDarkBackground(bool dark);
    /// The badge and the title, as readers hear the ticker while it shows this item: "Live: Harbour press conference".
    QString spokenTitle() const;

    /// Slides the title until its end shows.
    void animate(Seconds delay = 1s);
    /// Puts the title back at its start.
    void reset();

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    /// Where the title stands when it shows its start, or its end.
    qreal titleX(bool showingEnd) const;

    std::shared_ptr<VZTItemModel> m_itemModel;
    std::weak_ptr<VZTTickerItemViewDelegate> m_delegate;
    std::shared_ptr<VZTTickerIndicatorView> m_indicatorView;
    std::shared_ptr<ui::View> m_labelContainer;
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::View> m_separatorView;
};

} // namespace vzt
