/*
 * Declares a header that can be measured for a title before any instance is on screen.
 */
#pragma once

#include "platform/ui/controls/Label.h"
#include "platform/ui/lists/CollectionViewCell.h"

namespace vzt {

/// The title above a big story's members.
class VZTBigStoryHeaderView : public ui::CollectionReusableView {
public:
    // The width is that of the rows, not of the stretched header.
    static qreal heightForTitle(const QString& title, qreal width);

    void configureForTitle(const QString& title);

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    qreal layOutForWidth(qreal width);

    std::shared_ptr<ui::Label> m_title;
};

} // namespace vzt
