#pragma once

#include "radio/catalogue/ads/VastAudioAd.h"

/// Reads the audio-ad server's VAST 2.0 answers.
namespace vzt::radio::TritonVastParser {

/// The document's first inline ad. Null when it has none or is malformed.
std::shared_ptr<VastAudioAd> parseVastXmlData(const QByteArray& data);
/// Null for a "Companion" element without a resource.
std::shared_ptr<VastCompanionAd> parseCompanionAd(const xml::Element& companion);

} // namespace vzt::radio::TritonVastParser
