/*
 * Reads the answers about accounts. Each constructor ties elements to the fields they fill, and
 * the base parser applies these rules while it goes through the document. Parsers that clear
 * fields at the start of a document do so to keep an earlier answer out of the next one.
 */
#include "radio/responses/AccountParsers.h"

#include "platform/foundation/Numbers.h"

namespace vzt::radio {

WSTokenXmlParser::WSTokenXmlParser()
{
    anywhere("WSToken").textInto(token);
    anywhere("Response").onStart([this](const Attributes& response) {
        tier = integerIn(response.find("tier"));
        explicitContent = integerIn(response.find("explicit")) != 0;
    });
}

void WSTokenXmlParser::didStartElement(const QString& name, const Attributes& attributes)
{
    RQSimpleSaxParser::didStartElement(name, attributes);
    // Tried on each element until one gives a status; from then on later elements can replace
    // neither the status nor the message.
    if (!status)
        readAll(attributes, {{"status", status}, {"msg", msg}});
}

RQKAccountXmlParser::RQKAccountXmlParser()
{
    at("Account").onStart([this](const Attributes& account) {
        explicitContent = boolValue(account.value("explicit"));
        // Only the exact text "on" counts; a missing attribute is false.
        headlineNews = account.find("headlinenews") == u"on";
        headlineSports = account.find("headlinesports") == u"on";
    });
}

void RQKAccountXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // An answer without an Account element would otherwise keep the flags of the one before.
    explicitContent = headlineNews = headlineSports = false;
}

UserPolicyXmlParser::UserPolicyXmlParser()
{
    auto& policy = at("userpolicy");
    policy["aid"].textInto(accountId);
    policy["dayscreated"].textInto(uage);
    policy["user"].textInto(user);
    policy["tier"].textInto(tier);
    policy["demo1"].textInto(demo1);
    policy["demo2"].textInto(demo2);
    policy["ag"].textInto(age);
    policy["agrp"].textInto(ageGroup);
    policy["promoid"].textInto(promoId);
    policy["location"].onStart([this](const Attributes& place) {
        readAll(place, {{"account", countryAccount}, {"calculated", countryCalculated}, {"accountPostal", postalCode}});
    });
    policy["socialnetworking/googleplus"].onStart([this](const Attributes& network) {
        // The element's own name tells which network it is.
        socialNetworks.push_back({currentElement(), network.find("uid"), network.find("site")});
    });
    // The name comes with the start of the element and the value with its text, so the name is
    // held in between.
    policy["configuration/param"]
        .onStart([this](const Attributes& parameter) { m_currentConfigurationName = parameter.value("name"); })
        .onText([this](const QString& value) { addParameter(value); });
}

void UserPolicyXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // Entries are appended, so the list would grow with each document read.
    socialNetworks.clear();
}

void UserPolicyXmlParser::addParameter(const QString& value)
{
    // A value without a name has no key to go under and is dropped.
    if (m_currentConfigurationName.isEmpty())
        return;
    if (!remoteConfigurationDictionary)
        remoteConfigurationDictionary.emplace();
    // When a name occurs twice, the later value replaces the earlier one.
    remoteConfigurationDictionary->insert(m_currentConfigurationName, value);
}

SignUpXmlParser::SignUpXmlParser()
{
    anywhere("Code").textInto(code);
    anywhere("Msg").textInto(msg);
}

ResetPasswordXmlParser::ResetPasswordXmlParser()
{
    at("ResetPassword").onStart([this](const Attributes& root) { status = root.find("status"); });
    at("ResetPassword/Message").textInto(message);
}

UrlAliasXmlParser::UrlAliasXmlParser()
{
    // The status is an attribute of the same element whose text is the address.
    anywhere("url").onStart([this](const Attributes& alias) { status = alias.find("status"); }).textInto(url);
}

void UrlAliasXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    url.reset();
}

} // namespace vzt::radio
