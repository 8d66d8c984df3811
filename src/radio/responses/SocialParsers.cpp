/*
 * Reads the answers about linked networks, posted messages and friends' listening into the
 * parsers' public fields. Rules registered in the constructors do the work as elements arrive, and
 * parserDidStartDocument puts the results back to their starting values. Where a value depends on
 * several elements, a member carries the state between handlers: a flag for the posted message,
 * and a half-built item for the listens.
 */
#include "radio/responses/SocialParsers.h"

namespace vzt::radio {

SocialNetworkAccountStatusXmlParser::SocialNetworkAccountStatusXmlParser()
{
    anywhere("messagenetworks").onStart([this](const Attributes& list) { status = list.find("status"); });
    anywhere("network").onStart([this](const Attributes& network) {
        const QString name = network.value("name");
        const QString displayName = network.value("displayname");
        // A network lacking either name is left out of the targets altogether.
        if (name.isEmpty() || displayName.isEmpty())
            return;
        // Only the exact text "true" counts as connected; a missing attribute means not connected.
        shareTargets->addServerSocialNetworkTarget(
            make<RQShareTarget_ServerSocialNetwork>(name, displayName, network.find("connected") == u"true"));
    });
}

void SocialNetworkAccountStatusXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    shareTargets = make<RQShareTargets>();
}

SocialNetworkMessageXmlParser::SocialNetworkMessageXmlParser()
{
    anywhere("messageresponse").onStart([this](const Attributes& response) {
        readAll(response, {{"stime", stime}, {"status", status}});
    });
    // Uses |= so that another message starting before any network does not clear the flag. Only
    // the order of start tags matters, not nesting.
    anywhere("message").onStart([this](const Attributes& message) { m_inMessage |= message.find("id") == u"1"; });
    anywhere("network").onStart([this](const Attributes& network) {
        // Reading the flag also clears it, so only the first network after message "1" sets
        // `code`. With two networks after it, the second is ignored.
        if (std::exchange(m_inMessage, false))
            code = network.find("status");
    });
}

void SocialNetworkMessageXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    // Stays "0" when no network element follows the message.
    code = "0";
    m_inMessage = false;
}

FacebookListensXmlParser::FacebookListensXmlParser()
{
    auto& root = at("friendsListens").onStart([this](const Attributes& summary) { readSummary(summary); });
    // Noted at the start of each list and consulted when each of its items ends.
    root["listens"].onStart([this](const Attributes& list) { m_listHasCount = list.contains("count"); });
    readItems(root["listens/topArtist|topStation"]);
}

void FacebookListensXmlParser::parserDidStartDocument()
{
    RQSimpleSaxParser::parserDidStartDocument();
    friendListens = {};
}

void FacebookListensXmlParser::readSummary(const Attributes& attributes)
{
    const auto flag = [&](const char* key) { return attributes.find(key) == u"true"; };
    const auto count = [&](const char* key) { return integerIn(attributes.find(key)); };
    // Replaces the whole summary, items included. The root's start tag comes before its lists, so
    // nothing collected from this document is lost.
    friendListens = {
        .listensId = attributes.find("id"),
        .connected = flag("connected"),
        .token = flag("token"),
        .valid = flag("valid"),
        .profile = flag("profile"),
        .friendCount = count("friendCount"),
        .profileCount = count("profileCount"),
        .noProfileCount = count("noProfile"),
        .emptyProfileCount = count("emptyProfile"),
        .completeProfileCount = count("completeProfile"),
        .eventCount = count("eventCount"),
    };
}

void FacebookListensXmlParser::readItems(ElementRule& rule)
{
    rule.onStart([this](const Attributes& item) {
        using enum FriendListensItem::Type;
        // Assigning the whole item also drops the picture and friends of the previous one, which
        // would otherwise carry over.
        m_item = {
            .type = currentElement() == u"topArtist" ? TopArtist : TopStation,
            .itemId = item.find("id"),
            .name = item.find("name"),
            .usersCount = integerIn(item.find("users")),
            .frequency = integerIn(item.find("freq")),
        };
    });
    rule["artistPortrait|stationImage"].onStart([this](const Attributes& image) {
        // The path needs both parts; with one missing, the item stays without a picture.
        if (image.contains("host") && image.contains("path"))
            m_item.imageUrl = artworkPath(image);
    });
    rule["friend"].onStart([this](const Attributes& listener) {
        m_item.addFriend({listener.find("fbuid"), listener.find("name"), integerIn(listener.find("freq"))});
    });
    // The item is added at its end tag because its picture and friends arrive as child elements
    // after the start tag. Items of a list without a "count" attribute are read but not added.
    rule.onEnd([this] {
        if (m_listHasCount)
            friendListens.addItem(m_item);
    });
}

} // namespace vzt::radio
