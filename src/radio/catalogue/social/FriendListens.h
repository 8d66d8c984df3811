#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

struct FacebookFriend {
    OptionalText facebookId, name;
    int frequency = 0;
};

/// An artist or a station, and the friends who listen to it.
struct FriendListensItem {
    enum class Type { TopArtist = 0, TopStation = 1 };

    void addFriend(FacebookFriend listener) { friends.push_back(std::move(listener)); }
    /// The artist or station itself.
    std::shared_ptr<RQPlayable> getNormalizedItem() const;

    Type type = Type::TopArtist;
    OptionalText itemId, name, imageUrl;
    int usersCount = 0;
    int frequency = 0;
    std::vector<FacebookFriend> friends;
};

/// A summary of what the listener's friends play.
struct FriendListens {
    void addItem(FriendListensItem item) { listenItems.push_back(std::move(item)); }

    OptionalText listensId;
    /// The state of the listener's link to the network.
    bool connected = false, token = false, valid = false, profile = false;
    int friendCount = 0, profileCount = 0, noProfileCount = 0, emptyProfileCount = 0, completeProfileCount = 0;
    int eventCount = 0;
    std::vector<FriendListensItem> listenItems;
};

class FacebookListensManager : public Object {
public:
    static FacebookListensManager& sharedManager() { return sharedInstanceOf<FacebookListensManager>(); }

    std::optional<FriendListens> friendListens;
};

} // namespace vzt::radio
