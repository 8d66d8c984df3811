#pragma once

#include "radio/catalogue/social/FriendListens.h"
#include "radio/catalogue/social/RQShareTargets.h"
#include "radio/responses/framework/RQSimpleSaxParser.h"

/// The answers about social networks.
namespace vzt::radio {

/// Also fills `status`.
class SocialNetworkAccountStatusXmlParser : public RQSimpleSaxParser {
public:
    SocialNetworkAccountStatusXmlParser();
    void parserDidStartDocument() override;

    std::shared_ptr<RQShareTargets> shareTargets;
};

/// Fills `stime` and `status`, and `code` with the network's status for the posted message, or "0".
class SocialNetworkMessageXmlParser : public RQSimpleSaxParser {
public:
    SocialNetworkMessageXmlParser();
    void parserDidStartDocument() override;

private:
    /// This answer has an envelope of its own, and the usual one means nothing in it.
    void readEnvelope(const Attributes&) override { }

    bool m_inMessage = false;
};

class FacebookListensXmlParser : public RQSimpleSaxParser {
public:
    FacebookListensXmlParser();
    void parserDidStartDocument() override;

    FriendListens friendListens;

private:
    void readSummary(const Attributes& attributes);
    void readItems(ElementRule& rule);

    bool m_listHasCount = false;
    FriendListensItem m_item;
};

} // namespace vzt::radio
