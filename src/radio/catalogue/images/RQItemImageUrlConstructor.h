#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

#include <QSizeF>

/// The addresses of the image service. Size classes run from 0 to 10, and any other number counts as 0.
namespace vzt::radio::RQItemImageUrlConstructor {

/// Whether `url` is a path at the image service that still needs its size.
bool isImageConstructorBaseUrl(const OptionalText& url);
QString constructImageUrlFromBase(const QString& base, int sizeClass);
QString constructImageUrlFromBase(const QString& base, int sizeClass, const QString& format);
/// Nothing for an item that has no picture or lacks its id.
OptionalText constructImageUrlFromItem(const CatalogueItem& item, int sizeClass);
/// Completes `base` when it is such a path, and otherwise goes by the item.
OptionalText constructImageUrlFromBaseOrItem(const OptionalText& base, const CatalogueItem& item, int sizeClass);
QString constructFilmstripUrlForSize(int sizeClass);

OptionalText itemTypeFromItem(const CatalogueItem& item, int sizeClass);
OptionalText itemIdFromItem(const CatalogueItem& item);
QString artistTypeFromSize(int sizeClass);
/// Changes every month, and with it every item's address.
QString currentCacheBustToken();

QString fillForSize(int sizeClass);
QString scaleFactorForSize(int sizeClass);
QString formatForSize(int sizeClass);
/// In points.
int unscaledSizeForSize(int sizeClass);
/// In pixels.
int scaledSizeForSize(int sizeClass);
/// The size as an address spells it: "500", "x450", "640x" or "200x100".
QString fullSizeForSize(int sizeClass);
QSizeF scaledSizeForCGSize(const QSizeF& size);

} // namespace vzt::radio::RQItemImageUrlConstructor
