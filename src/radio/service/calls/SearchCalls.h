#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/service/core/ServiceCore.h"

#include <QDateTime>
#include <QStringList>

namespace vzt::radio {

class SearchResult;

inline constexpr QLatin1String kServiceSearchTypeArtist("artist");
inline constexpr QLatin1String kServiceSearchTypeSong("song");
inline constexpr QLatin1String kServiceSearchTypeAlbum("album");
inline constexpr QLatin1String kServiceSearchTypeStation("station");
inline constexpr QLatin1String kServiceSearchFilterData("data");

/// Whoever resolves a web link into catalogue items hears the outcome through this.
class SeoResolutionAction {
public:
    virtual ~SeoResolutionAction() = default;

    /// Possibly empty.
    virtual void onSuccess(const ListOf<SearchResult>& results) = 0;
    virtual void onFailure() = 0;
};

/// Searches of the catalogue. Every outcome of the three searches carries "searchDictionary", which holds the
/// caller's "requestDate" and the "searchTerm", so that an answer can be told from those of older queries.
class SearchCalls : public virtual ServiceCore {
public:
    /// The words in their order, joined by commas; "all" for none.
    static QString searchTypesStringFromSet(const QStringList& types);
    static QString searchFilterStringFromSet(const QStringList& filter);
    /// The texts of a suggestions answer, in its order.
    static QStringList suggestionsIn(const QByteArray& body);

    /// Ends in `kNotifyFullSearchSuccess` ("comps", "searchDictionary"), or in `kNotifyFullSearchFailure`, which has
    /// "searchDictionary" only after a failure of the transport. An empty query is not sent.
    void fullSearch(const QString& query, const QStringList& types, const QStringList& filter, bool grouped,
        int maxResults, const QDateTime& at);
    /// Ends in `kNotifyIncrementalSearchSuccess` ("comps", "searchDictionary") with whatever could be read, or in
    /// `kNotifyIncrementalSearchFailure` ("searchDictionary").
    void incrementalSearch(
        const QString& query, const QStringList& types, const QStringList& filter, int maxResults, const QDateTime& at);
    /// Ends in `kNotifySuggestionsSearchSuccess` ("results", a list of texts, and "searchDictionary") or in
    /// `kNotifySuggestionsSearchFailure` ("searchDictionary").
    void suggestionsSearch(const QString& query, int maxResults, const QDateTime& at);
    /// Finds the items that a web link's path names, and tells `action`.
    void resolveSEO(const QString& query, const QStringList& types, const QStringList& filter, bool grouped,
        int maxResults, const std::shared_ptr<SeoResolutionAction>& action);

private:
    static QString searchUrl(const char* path, const QString& query, const QStringList& types,
        const QStringList& filter, bool grouped, int maxResults);
    /// Without the retry chain, though with the account's token.
    void sendWithToken(const QString& url, std::function<void(const NetworkDelegate&)> onAnswer,
        std::function<void(const Error&)> onError);
};

} // namespace vzt::radio
