#pragma once

#include "mapping/KPModel.h"

namespace vzt {

/// The logo of an item's source, with the addresses of its variants.
class VZTLogo : public KPModel {
public:
    KP_MODEL;

    KP_PROPERTY(QString, name, setName);
    KP_PROPERTY(QString, url, setUrl);
    KP_PROPERTY(QString, alt, setAlt);
    KP_PROPERTY(QString, retina, setRetina);
    KP_PROPERTY(QString, code, setCode);
    /// The round variant for this screen's scale, which list cells draw.
    KP_PROPERTY(QString, circleLogo, setCircleLogo);
};

} // namespace vzt
