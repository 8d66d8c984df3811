#pragma once

#include "radio/service/account/AccountCalls.h"
#include "radio/service/account/PairingCalls.h"
#include "radio/service/account/SignInCalls.h"
#include "radio/service/account/SignUpCalls.h"
#include "radio/service/calls/AudioAdCalls.h"
#include "radio/service/calls/BeaconCalls.h"
#include "radio/service/calls/CatalogueInfoCalls.h"
#include "radio/service/calls/ImageCalls.h"
#include "radio/service/calls/MediaCalls.h"
#include "radio/service/calls/PlaylistCalls.h"
#include "radio/service/calls/SearchCalls.h"
#include "radio/service/calls/SessionCalls.h"
#include "radio/service/calls/SocialCalls.h"
#include "radio/service/calls/StationBuilderCalls.h"
#include "radio/service/calls/StationEditCalls.h"
#include "radio/service/calls/TalkStationCalls.h"
#include "radio/service/calls/UserContentCalls.h"

namespace vzt::radio {

/// The radio's one client of its web service. Each base is a family of calls over the same `ServiceCore`, and its
/// header tells which notifications end them. Main thread only.
class StreamingService : public AccountCalls,
                         public AudioAdCalls,
                         public BeaconCalls,
                         public CatalogueInfoCalls,
                         public ImageCalls,
                         public MediaCalls,
                         public PairingCalls,
                         public PlaylistCalls,
                         public SearchCalls,
                         public SessionCalls,
                         public SignInCalls,
                         public SignUpCalls,
                         public SocialCalls,
                         public StationBuilderCalls,
                         public StationEditCalls,
                         public TalkStationCalls,
                         public UserContentCalls {
public:
    static StreamingService& streamingService();
};

} // namespace vzt::radio
