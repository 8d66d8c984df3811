#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class ImageView;
class Label;
} // namespace ui

/// The coloured badge at the left of a ticker item.
class VZTTickerIndicatorView : public ui::View {
public:
    enum class Kind { BreakingNews, Developing, Live };

    /// A live badge has a text and a mark of its own.
    explicit VZTTickerIndicatorView(Kind kind = Kind::BreakingNews, QString displayType = {}, bool hasArrow = false);

    QSizeF intrinsicContentSize() const override;
    /// What the badge says, such as "LIVE".
    QString text() const;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    QSizeF textSize() const;

    Kind m_kind;
    QString m_displayType;
    bool m_hasArrow;
    std::shared_ptr<ui::ImageView> m_backgroundImageView;
    std::shared_ptr<ui::ImageView> m_arrowImageView;
    std::shared_ptr<ui::ImageView> m_playImageView;
    std::shared_ptr<ui::Label> m_typeLabel;
};

} // namespace vzt
