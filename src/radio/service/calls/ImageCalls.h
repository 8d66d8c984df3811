#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

/// Fetches pictures for the caches. Only a 200 answer counts as one.
class ImageCalls : public virtual ServiceCore {
public:
    /// Waits its turn in the image queue, and ends in `kNotifyFetchImageSuccess` ("_data") or
    /// `kNotifyFetchImageFailure`
    /// ("_error"), both with "_url" and "_context".
    void fetchImage(const QString& url, const QVariant& context);

    // These hand the picture or the failure to the stores.

    /// Completes the address with a size, and also waits in the image queue.
    void fetchArtistImageForUrl(const QString& url);
    /// The host is the setting "facebookGraphHost".
    void fetchFacebookImageForFbuid(const QString& fbuid);
    void fetchArbitraryImageForUrl(const QString& url);
    /// Asks for one strip of small pictures, and cuts it into one for each item. A failure is only logged.
    void fetchFilmstrip(const ListOf<CatalogueItem>& items, int sizeClass);

    static QString imageUrlForImagePath(const QString& path);
};

} // namespace vzt::radio
