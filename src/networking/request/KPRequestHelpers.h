#pragma once

#include "networking/request/KPRequestParameter.h"
#include "platform/http/Message.h"

namespace vzt {

enum class KPRequestType { Get = 0, Post = 1, Put = 2, Delete = 3, Patch = 4, Other = 5 };

/// Builds URL requests that carry the library's user agent.
namespace KPNSMutableURLRequestHelper {

QString userAgentString();
std::optional<QString> verbFromRequestType(KPRequestType type);
KPRequestType requestTypeFromVerb(const QString& verb);

/// The parameters become the query of a GET and the body of a POST or DELETE. Other types leave them out.
http::Request requestWithURL(const Url& url, KPRequestType type, const KPRequestParameters& parameters = {});
http::Request multipartPostRequestWithURL(
    const Url& url, const KPRequestParameters& parameters, const KPMultipartFormData& formData);

} // namespace KPNSMutableURLRequestHelper

namespace KPNSStringHelper {

QString escapedStringWithString(const QString& text, const QString& charactersToEscape);
QString escapedPostParameterWithString(const QString& text);
QString urlEncodedStringWithString(const QString& text);

} // namespace KPNSStringHelper

namespace KPNSArrayHelper {

/// Invalid parameters are kept.
QString queryStringFromParameters(const KPRequestParameters& parameters);

} // namespace KPNSArrayHelper

namespace KPNSURLHelper {

Url URLWithURL(const Url& url, const QString& queryString);
Url URLWithURL(const Url& url, const KPRequestParameters& parameters);

} // namespace KPNSURLHelper

/// Request bodies. Invalid parameters are left out.
namespace KPNSDataHelper {

QByteArray dataForFormPostWithParameters(const KPRequestParameters& parameters);
QByteArray dataForMultipartFormPostWithParameters(
    const KPRequestParameters& parameters, const KPMultipartFormData& formData, const QString& boundary);

} // namespace KPNSDataHelper
} // namespace vzt
