#pragma once

#include <QString>

namespace vzt::radio {

/// An entry of the configuration's section "radio"; empty when it is not set.
///
///     domain          the service's production domain; without it the radio has no service
///     stagingDomain   the staging domain, to which the service's cookies are mirrored
///     imagesHost      the image service
///     webHost         the site of the help and support pages, by default the domain's "www" host
///     supportEmail    the address named in error messages
///     clientKey       the key that signs requests, as 32 hexadecimal digits
///     audioAdHost     the audio-ad server, and `audioAdTestHost` the one for trying ads out
///     carrier         the mobile carrier to report, if any
QString configuredValue(const char* name);

} // namespace vzt::radio
