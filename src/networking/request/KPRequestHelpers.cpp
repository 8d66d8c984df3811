/*
 * Turns a URL, a type and parameters into a request ready to send. A GET carries its parameters in
 * the query, while form posts and multipart posts encode them into the body. The multipart builder
 * starts from the plain one, so both kinds get the same user agent. The text helpers escape each
 * value before it is joined to others, because separators can no longer be told from content
 * afterwards.
 */
#include "networking/request/KPRequestHelpers.h"

#include "networking/KPNLogger.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"

#include <array>

namespace vzt {
namespace {

const QString kMultipartBoundary = QStringLiteral("---------------------------0xKhTmLbOuNdArY");

/// In the order of `KPRequestType`.
constexpr std::array kVerbs = {"GET", "POST", "PUT", "DELETE", "PATCH"};

/// Keeps a name from ending its quotes or its line in the head of a multipart section.
QString headerText(QString text)
{
    // For example, a"b becomes a%22b. The percent sign itself stays as it is.
    return text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
}

} // namespace

QString KPNSMutableURLRequestHelper::userAgentString()
{
    // Built on first use and never freed, so the text stays valid even while static objects are
    // being destroyed.
    static const auto* const agent
        = new QString(QStringLiteral("KPNetworking/%1 (%2;%3-%4)")
                          .arg(bundle::buildVersion(), device::model(), device::systemName(), device::systemVersion()));
    return *agent;
}

std::optional<QString> KPNSMutableURLRequestHelper::verbFromRequestType(KPRequestType type)
{
    // Other is 5 and the table has five entries, so it gives no verb. The cast also turns a
    // negative value into a large one, which fails the same test.
    if (size_t(type) >= kVerbs.size())
        return std::nullopt;
    return kVerbs[size_t(type)];
}

KPRequestType KPNSMutableURLRequestHelper::requestTypeFromVerb(const QString& verb)
{
    for (size_t index = 0; index < kVerbs.size(); ++index) {
        if (verb.compare(QLatin1String(kVerbs[index]), Qt::CaseInsensitive) == 0)
            return KPRequestType(index);
    }
    return KPRequestType::Other;
}

http::Request KPNSMutableURLRequestHelper::requestWithURL(
    const Url& url, KPRequestType type, const KPRequestParameters& parameters)
{
    http::Request request{.url = url};
    // For Other the method keeps the default of http::Request.
    if (const auto verb = verbFromRequestType(type))
        request.method = *verb;
    request.headers.set("User-Agent", userAgentString());

    if (type == KPRequestType::Get)
        request.url = KPNSURLHelper::URLWithURL(url, parameters);
    else if (type == KPRequestType::Post || type == KPRequestType::Delete)
        request.body = KPNSDataHelper::dataForFormPostWithParameters(parameters);
    return request;
}

http::Request KPNSMutableURLRequestHelper::multipartPostRequestWithURL(
    const Url& url, const KPRequestParameters& parameters, const KPMultipartFormData& formData)
{
    // No parameters are passed here, so the form body comes out empty; it is replaced below by the
    // sections.
    http::Request request = requestWithURL(url, KPRequestType::Post);
    request.headers.add("Content-Type", "multipart/form-data; boundary=" + kMultipartBoundary);
    // The boundary has to be the one named in the header, or the receiver cannot find the
    // sections.
    request.body = KPNSDataHelper::dataForMultipartFormPostWithParameters(parameters, formData, kMultipartBoundary);
    return request;
}

QString KPNSStringHelper::escapedStringWithString(const QString& text, const QString& charactersToEscape)
{
    return percentEscape(text, charactersToEscape);
}

QString KPNSStringHelper::escapedPostParameterWithString(const QString& text)
{
    // This set holds every character of the one for queries and adds the space, the double quote,
    // braces and a few more. As the percent sign is in both, text that is already escaped gets
    // escaped again.
    return escapedStringWithString(text, R"(?!@#$^&%*+,:;='"`<>()[]{}/\|~ )");
}

QString KPNSStringHelper::urlEncodedStringWithString(const QString& text)
{
    return escapedStringWithString(text, "!*'();:@&=+$,/?%#[]");
}

QString KPNSArrayHelper::queryStringFromParameters(const KPRequestParameters& parameters)
{
    using KPNSStringHelper::urlEncodedStringWithString;
    QStringList pairs;
    // Escaping before joining keeps a value from splitting its pair: the value 1&2 for the name a
    // gives a=1%262.
    for (const auto& [name, value] : parameters)
        pairs.append(urlEncodedStringWithString(name) + '=' + urlEncodedStringWithString(value));
    return pairs.join('&');
}

Url KPNSURLHelper::URLWithURL(const Url& url, const QString& queryString)
{
    // Without parameters the URL stays unchanged instead of gaining a bare question mark.
    if (queryString.isEmpty() || !url)
        return url;
    // Adding y=2 to a URL that ends in /a gives /a?y=2, and to one that ends in /a?x=1 gives
    // /a?x=1&y=2.
    return Url(url.toString() + (url.toString().contains('?') ? '&' : '?') + queryString);
}

Url KPNSURLHelper::URLWithURL(const Url& url, const KPRequestParameters& parameters)
{
    return URLWithURL(url, KPNSArrayHelper::queryStringFromParameters(parameters));
}

QByteArray KPNSDataHelper::dataForFormPostWithParameters(const KPRequestParameters& parameters)
{
    QStringList pairs;
    for (const KPRequestParameter& parameter : parameters) {
        // One bad parameter is logged and skipped, and the others are still sent. If none is
        // valid, the body is empty.
        if (parameter.isValid())
            pairs.append(parameter.fieldName + '=' + KPNSStringHelper::escapedPostParameterWithString(parameter.value));
        else
            KPNLogger::print("Bad Parameter: %@ (IGNORED)", parameter.description());
    }
    return pairs.join('&').toUtf8();
}

QByteArray KPNSDataHelper::dataForMultipartFormPostWithParameters(
    const KPRequestParameters& parameters, const KPMultipartFormData& formData, const QString& boundary)
{
    QByteArray body;
    // Writes the delimiter, the head, a blank line and the content. Only the name is escaped here,
    // so callers must make restOfHead fit for a header themselves.
    const auto addSection = [&](const QString& name, const QString& restOfHead, const QByteArray& content) {
        const QString head = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + headerText(name) + '"'
            + restOfHead + "\r\n\r\n";
        // The content is added as raw bytes, so binary files pass unchanged.
        body += head.toUtf8() + content + "\r\n";
    };

    for (const KPRequestParameter& parameter : parameters) {
        if (parameter.isValid())
            addSection(parameter.fieldName, {}, parameter.value.toUtf8());
    }
    for (const KPMultipartPostDataParameter& file : formData) {
        // Unlike in the form post, an invalid entry is skipped without a log line.
        if (!file.isValid())
            continue;
        // The type stands unquoted on its own header line, where a line break would start another
        // header, so breaks are removed.
        const QString contentType = QString(file.contentType).remove('\r').remove('\n');
        addSection(file.fieldName, "; filename=\"" + headerText(file.fileName) + "\"\r\nContent-Type: " + contentType,
            file.data);
    }
    // The two extra dashes mark the end of the body. With no valid section this closing line is
    // all there is.
    return body + "--" + boundary.toUtf8() + "--\r\n";
}

} // namespace vzt
