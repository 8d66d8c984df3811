#pragma once

#include "platform/ui/controls/ImageView.h"

namespace vzt {

namespace ui {
class Label;
}

/// A picture with its credit along the bottom. A tap lays the caption over it for ten seconds, or until the next tap.
class VZTArticleDetailImageView : public ui::ImageView {
public:
    /// Hides the caption that shows.
    void setImageCaption(const QString& caption);
    void setCredit(const QString& credit);
    bool isShowingCaption() const { return m_isShowingCaption; }

    void imageViewTapped();
    void showCaption();
    void hideCaption();

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_creditLabel;
    std::shared_ptr<ui::View> m_overlayView;
    std::shared_ptr<ui::Label> m_captionLabel;
    Timer m_captionTimer;
    bool m_isShowingCaption = false;
};

} // namespace vzt
