/*
 * Reads a VAST answer into an element tree and builds an ad object from the values found at fixed
 * paths. parseVastXmlData takes the first inline ad and turns its creatives into linear and
 * companion ones, with parseCompanionAd deciding for each companion whether it has something to
 * show. Missing values stay absent, but a document without an inline ad gives null.
 */
#include "radio/responses/TritonVastParser.h"

namespace vzt::radio::TritonVastParser {
namespace {

using Elements = std::vector<const xml::Element*>;

// Goes down one level per name and follows all matching branches, not just the first. Two
// "Creatives" with one and two "Creative" children give three elements. The pointers lead into the
// tree of `root`, which must outlive them.
Elements elementsAt(const xml::Element& root, std::initializer_list<QAnyStringView> path)
{
    Elements found{&root};
    for (const QAnyStringView name : path) {
        // Empties `found` for the next level while the loop still walks the old one.
        for (const xml::Element* parent : std::exchange(found, {}))
            std::ranges::copy(parent->childrenNamed(name), std::back_inserter(found));
    }
    return found;
}

/// Ad servers pad their values with white space, and send empty elements for what they lack.
QStringList valuesAt(const xml::Element& root, std::initializer_list<QAnyStringView> path)
{
    QStringList values;
    for (const xml::Element* element : elementsAt(root, path))
        values.append(element->text.trimmed());
    // Qt treats a null string as equal to an empty one, so this removes all blank values.
    values.removeAll(QString());
    return values;
}

OptionalText valueAt(const xml::Element& root, std::initializer_list<QAnyStringView> path)
{
    const QStringList values = valuesAt(root, path);
    return values.isEmpty() ? std::nullopt : OptionalText(values.first());
}

std::shared_ptr<VastCreative> linearCreative(const xml::Element& linear)
{
    auto creative = make<VastAdLinearCreative>();
    creative->duration = valueAt(linear, {"Duration"});
    creative->mediaUrl = valueAt(linear, {"MediaFiles", "MediaFile"});
    return creative;
}

std::shared_ptr<VastCreative> companionCreative(const xml::Element& companions)
{
    auto creative = make<VastAdCompanionCreative>();
    for (const xml::Element* companion : companions.childrenNamed("Companion")) {
        if (auto banner = parseCompanionAd(*companion))
            creative->addCompanionAd(std::move(banner));
    }
    return creative;
}

} // namespace

std::shared_ptr<VastAudioAd> parseVastXmlData(const QByteArray& data)
{
    const auto root = xml::Element::parse(data);
    // The path starts below the root, so the root's own name needs this separate test. An "Ad"
    // without "InLine" is passed over, and a later one can supply the first ad.
    const Elements ads = root && root->name == u"VAST" ? elementsAt(*root, {"Ad", "InLine"}) : Elements();
    if (ads.empty())
        return nullptr;

    const xml::Element& first = *ads.front();
    auto ad = make<VastAudioAd>();
    ad->adSystem = valueAt(first, {"AdSystem"});
    ad->adTitle = valueAt(first, {"AdTitle"});
    ad->impressionUrls = valuesAt(first, {"Impression"});
    for (const xml::Element* creative : elementsAt(first, {"Creatives", "Creative"})) {
        if (const xml::Element* linear = creative->child("Linear"))
            ad->addCreative(linearCreative(*linear));
        if (const xml::Element* companions = creative->child("CompanionAds"))
            ad->addCreative(companionCreative(*companions));
    }
    return ad;
}

std::shared_ptr<VastCompanionAd> parseCompanionAd(const xml::Element& companion)
{
    auto banner = make<VastCompanionAd>();
    readAll(companion.attributes, {{"width", banner->width}, {"height", banner->height}});
    // A banner gets one resource, tried in this order, and a blank one counts as missing. With
    // both HTML and a picture, the HTML wins and the click-through, alternative text and tracking
    // are not read.
    if (const auto html = valueAt(companion, {"HTMLResource"})) {
        banner->setHtmlResource(html);
    } else if (const auto frame = valueAt(companion, {"IFrameResource"})) {
        banner->setIFrameResource(frame);
    } else if (const auto picture = valueAt(companion, {"StaticResource"})) {
        banner->setStaticResource(picture);
        banner->clickThrough = valueAt(companion, {"CompanionClickThrough"});
        banner->altText = valueAt(companion, {"AltText"});
        banner->trackingEventUrls = valuesAt(companion, {"TrackingEvents", "Tracking"});
    } else {
        return nullptr;
    }
    return banner;
}

} // namespace vzt::radio::TritonVastParser
