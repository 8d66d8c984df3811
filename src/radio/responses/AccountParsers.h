#pragma once

#include "radio/responses/framework/RQSimpleSaxParser.h"

#include <QImage>
#include <QMap>

/// The answers about the account.
namespace vzt::radio {

/// Without an envelope, the status comes from the first element that has one.
class WSTokenXmlParser : public RQSimpleSaxParser {
public:
    WSTokenXmlParser();
    void didStartElement(const QString& name, const Attributes& attributes) override;

    OptionalText token;
    int tier = 0;
    bool explicitContent = false;
};

class RQKAccountXmlParser : public RQSimpleSaxParser {
public:
    RQKAccountXmlParser();
    void parserDidStartDocument() override;

    bool explicitContent = false;
    bool headlineNews = false;
    bool headlineSports = false;
};

struct UserPolicyXmlParserSocialNetwork {
    QString network;
    OptionalText uid, site;
};

class UserPolicyXmlParser : public RQSimpleSaxParser {
public:
    UserPolicyXmlParser();
    void parserDidStartDocument() override;

    OptionalText user, accountId, tier, promoId;
    OptionalText countryAccount, countryCalculated, postalCode, demo1, demo2, age, ageGroup;
    /// Days since the account was created.
    OptionalText uage;
    std::vector<UserPolicyXmlParserSocialNetwork> socialNetworks;
    /// Absent unless there is a named parameter.
    std::optional<QMap<QString, QString>> remoteConfigurationDictionary;

private:
    void addParameter(const QString& value);

    QString m_currentConfigurationName;
};

/// Fills `code` and `msg`.
class SignUpXmlParser : public RQSimpleSaxParser {
public:
    SignUpXmlParser();
};

/// Also fills `status`.
class ResetPasswordXmlParser : public RQSimpleSaxParser {
public:
    ResetPasswordXmlParser();

    OptionalText message;
};

/// Also fills `status`.
class UrlAliasXmlParser : public RQSimpleSaxParser {
public:
    UrlAliasXmlParser();
    void parserDidStartDocument() override;

    OptionalText url;
};

struct Captcha {
    QImage captchaImage;
    OptionalText captchaId;
};

} // namespace vzt::radio
