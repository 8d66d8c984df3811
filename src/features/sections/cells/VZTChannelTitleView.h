#pragma once

#include "platform/ui/lists/CollectionViewCell.h"

namespace vzt {

namespace ui {
class Label;
}

/// A channel's title over a rule, on a dark screen. It shows the `title` of its layout attributes.
class VZTChannelTitleView : public ui::CollectionReusableView {
public:
    /// As a decoration view.
    static QString kind() { return QStringLiteral("ChannelTitle"); }
    static constexpr qreal representativeHeight() { return 27; }

    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ui::View>& seperatorView() const { return m_seperatorView; }
    void applyLayoutAttributes(const ui::LayoutAttributes& attributes) override;

protected:
    void setUp() override;

private:
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::View> m_seperatorView;
};

} // namespace vzt
