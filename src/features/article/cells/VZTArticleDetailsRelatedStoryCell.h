#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"
#include "platform/ui/text/AttributedString.h"

namespace vzt {

namespace ui {
class Label;
}

/// A related or a sponsored story below an article. All but the last have a rule beneath them.
class VZTArticleDetailsRelatedStoryCell : public VZTCollectionViewCell {
public:
    void configureForTitle(const QString& title, const QString& author, bool isLast, bool isVideo);

    static unsigned heightForTitle(
        const QString& title, const QString& author, bool isLast, bool isVideo, unsigned width);
    static ui::AttributedString attributedStringForTitle(const QString& title, const QString& author, bool isVideo);

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::View> m_separator;
};

} // namespace vzt
