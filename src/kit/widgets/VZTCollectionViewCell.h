#pragma once

#include "platform/ui/lists/CollectionViewCell.h"

namespace vzt {

/// The base of every collection cell of the application. Its content view always follows its size.
class VZTCollectionViewCell : public ui::CollectionViewCell {
public:
    using CollectionViewCell::CollectionViewCell;
};

} // namespace vzt
