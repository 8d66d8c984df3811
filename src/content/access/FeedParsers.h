#pragma once

#include "content/model/VZTSectionResponse.h"
#include "platform/foundation/Error.h"

namespace vzt {

class VZTLiveBlog;
class VZTLocalVideoChannel;
class VZTLocalVideoStationChannel;
class VZTRadioConfigResponse;
class VZTStartupResponse;

/// From the bodies of answers to models; null for a body that does not parse. Safe on any thread.
namespace feeds {

std::shared_ptr<VZTSectionResponse> parseSection(const QByteArray& data);
/// The last item of the last channel, or that channel where the item has no page of its own.
std::shared_ptr<KPModel> parseItem(const QByteArray& data);
/// Leaves `error` alone unless the body is unreadable.
std::shared_ptr<VZTStartupResponse> parseConfig(const QByteArray& data, std::optional<Error>& error);
std::shared_ptr<VZTRadioConfigResponse> parseRadioConfig(const QByteArray& data);
std::shared_ptr<VZTLiveBlog> parseLiveBlog(const QByteArray& data);

/// Never null.
std::shared_ptr<VZTLocalVideoChannel> parseLocalNews(const QByteArray& data);
std::shared_ptr<VZTLocalVideoStationChannel> parseNewsStationChannel(const QByteArray& data);

/// True unless the answer plainly says otherwise.
bool hasVisitedUAMigrationEndpoint(const QByteArray& data);
std::optional<VZTItemList> parseUAInboxData(const QByteArray& data);

} // namespace feeds

} // namespace vzt
