/*
 * Describes a recommendation for logs and writes it to and reads it from a coder; both directions
 * must use the same keys, or a field is lost on decoding.
 */
#include "radio/store/categories/RQKRecommendation.h"

namespace vzt::radio {

QString RQKRecommendation::description() const
{
    return describe("RQKRecommendation", this, {{"what", reasonWhat}, {"why", reasonWhy}});
}

void RQKRecommendation::encodeWithCoder(Coder& coder) const
{
    coder.encode("playable", playable);
    encodeTexts(coder, {{"reasonWhat", reasonWhat}, {"reasonWhy", reasonWhy}});
}

void RQKRecommendation::decodeWithCoder(const Coder& coder)
{
    playable = coder.object<RQPlayable>("playable");
    decodeTexts(coder, {{"reasonWhat", reasonWhat}, {"reasonWhy", reasonWhy}});
}

} // namespace vzt::radio
