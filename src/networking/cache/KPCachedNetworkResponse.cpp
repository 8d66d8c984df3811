/*
 * Copies a network answer into a form that can be archived, and restores it from there. The
 * encoder and decoder must use the same field names, as must `fieldsOf` and `headFrom` for the
 * nested head. Renaming one makes entries already on disk lose that field when they are read.
 */
#include "networking/cache/KPCachedNetworkResponse.h"

namespace vzt {
namespace {

// Used both to register the class and to name it in the archive; the two must agree for a stored
// answer to be read back.
const QString kClassName = QStringLiteral("KPCachedNetworkResponse");

QVariantMap fieldsOf(const http::Response& head)
{
    return {{"url", head.url.toString()}, {"statusCode", head.statusCode}, {"headers", head.headers.toMap()}};
}

http::Response headFrom(const QVariantMap& fields)
{
    return {
        Url(fields["url"].toString()), fields["statusCode"].toInt(), http::Headers::fromMap(fields["headers"].toMap())};
}

} // namespace

std::shared_ptr<KPCachedNetworkResponse> KPCachedNetworkResponse::cachedResponseWithResponse(
    const KPNetworkResponse& response)
{
    // The constructor has set `isCachedResult`, and the flag is not copied from the source.
    // `KPHTTPCache::canStoreResponse` relies on it to refuse an answer that came from the cache.
    auto cached = make<KPCachedNetworkResponse>();
    cached->data = response.data;
    cached->url = response.url;
    cached->httpHeaderFields = response.httpHeaderFields;
    cached->httpStatusCode = response.httpStatusCode;
    cached->urlResponse = response.urlResponse;
    return cached;
}

ArchiveClasses KPCachedNetworkResponse::archiveClasses()
{
    return ArchiveClasses().add<KPCachedNetworkResponse>(kClassName);
}

QString KPCachedNetworkResponse::archiveClassName() const
{
    return kClassName;
}

void KPCachedNetworkResponse::encodeWithCoder(Coder& coder) const
{
    coder.encode("data", data);
    coder.encode("url", url.toString());
    coder.encode("httpHeaderFields", httpHeaderFields.toMap());
    coder.encode("httpStatusCode", httpStatusCode);
    // The head is optional, so its key is written only when there is one, and the decoder tests
    // for the key rather than building an empty head.
    if (urlResponse)
        coder.encode("urlResponse", fieldsOf(*urlResponse));
}

void KPCachedNetworkResponse::decodeWithCoder(const Coder& coder)
{
    data = coder.value("data");
    url = Url(coder.value("url").toString());
    httpHeaderFields = http::Headers::fromMap(coder.value("httpHeaderFields").toMap());
    httpStatusCode = coder.value("httpStatusCode").toInt();
    if (coder.contains("urlResponse"))
        urlResponse = headFrom(coder.value("urlResponse").toMap());
}

} // namespace vzt
