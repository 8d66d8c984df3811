/*
 * Holds a playable with two optional reason texts as a catalogue item that can be archived.
 */
#pragma once

#include "radio/catalogue/core/RQPlayable.h"

namespace vzt::radio {

/// A station that the service suggests, and why.
class RQKRecommendation : public CatalogueItem {
public:
    Kind kind() const override { return Kind::Recommendation; }
    QString description() const override;
    // Archives carry this name as text, so renaming the class must not change it by accident.
    QString archiveClassName() const override { return QStringLiteral("RQKRecommendation"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    std::shared_ptr<RQPlayable> playable;
    OptionalText reasonWhat, reasonWhy;
};

} // namespace vzt::radio
