#pragma once

#include "features/sections/big_story/VZTBigStoryCardCell.h"

namespace vzt {

inline const QString kVZTBigStoryChannelViewCellID = QStringLiteral("kVZTBigStoryChannelViewCellID");

/// A big story's card in a section or below an article. The item is the big story, or an article that carries one.
class VZTBigStoryChannelViewCell : public VZTBigStoryCardCell {
public:
    static int heightForItem(const Item& item, int width);
    static qreal gridHeightFromWidth(qreal width);

protected:
    void setUp() override;
    QString titleForItem(const VZTItemModel& item) const override;
    qreal layOutForWidth(qreal width) override;
};

} // namespace vzt
