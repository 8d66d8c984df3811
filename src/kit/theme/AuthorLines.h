#pragma once

#include "platform/ui/text/AttributedString.h"

#include <QStringList>

namespace vzt {

class VZTItemModel;

/// "Ann, Wire and Bob", with the social mark after each author who has an account. May be empty.
ui::AttributedString attributedStringForAuthors(const VZTItemModel& item);
/// The user names of the authors who have an account, in their order.
QStringList authorsTwitterHandles(const VZTItemModel& item);
/// The social mark and then the authors' user names. Empty when none has one.
ui::AttributedString attributedStringForAuthorsTwitterHandle(const VZTItemModel& item);

} // namespace vzt
