/*
 * Describes the fine-tuning sliders in one constant table and lets each slider object point at its
 * row. A slider itself stores just two positions in the row's value list, the current one and the
 * saved one. Texts, values and order are read from the row, and the account's tier is asked again
 * on each call, so defaults and permitted values follow a change of tier without rebuilding any
 * slider.
 */
#include "radio/catalogue/stations/RQStationSlider.h"

#include "radio/catalogue/core/CatalogueAccount.h"

namespace vzt::radio {

struct RQStationSlider::Kind {
    /// Who may choose a value.
    enum class Access { Everyone, Subscribers };
    // `name` is what is exchanged and compared, in lower case, and `display` is what the listener
    // reads.
    struct Value {
        const char* name;
        const char* display;
        Access access = Access::Everyone;
    };

    const char* className;
    // Must be in lower case, because `sliderFromDict` lowers the incoming type before looking for
    // an exact match.
    const char* type;
    const char* displayName;
    // May contain "%@", which `displayDescription` replaces with a subscription hint or with
    // nothing.
    const char* explanation;
    std::vector<Value> values;
    // Both defaults are positions in `values`. Artist discovery has 1 and 0, so a free account
    // starts at "some" and a subscriber at "minimum".
    int freeDefault = 0;
    int subscriberDefault = 0;
    // When false, `validValues` returns no list at all, which is different from an empty one.
    bool listsValidValues = true;
};

namespace {

using Kind = RQStationSlider::Kind;

/// In slider order.
const std::vector<Kind>& kinds()
{
    constexpr auto paid = Kind::Access::Subscribers;
    // clang-format off
    static const std::vector<Kind> table = {
        {"FavoritesSlider", "favorites", "Favorites", "Adjust how often your favorite songs play on this station.",
            {{"minimum", "Min"}, {"auto", "Auto"}, {"more", "More", paid}, {"maximum", "Max", paid}}, 1, 1},
        {"DiscoverySlider", "artist discovery", "Artist Discovery",
            "Adjust how many similar artists we add to this station.",
            {{"minimum", "Min", paid}, {"some", "Some"}, {"more", "More"}, {"maximum", "Max"}}, 1, 0},
        {"PopularitySlider", "popularity", "Song Popularity",
            "Adjust the amount of popular songs we play on this station.",
            {{"fringe", "Fringe"}, {"unfamiliar", "Deeper"}, {"auto", "Auto"}, {"familiar", "Familiar"},
                {"hits", "Hits"}}, 2, 2},
        {"AgeSlider", "age", "Year", "Play newer or older music on this station.",
            {{"classic", "Classic"}, {"older", "Older"}, {"auto", "Auto"}, {"recent", "Recent"},
                {"current", "Current"}}, 2, 2},
        {"DJSlider", "djs", "DJ", "Turn DJs on or off for this station.%@",
            {{"on", "On"}, {"off", "Off"}}, 0, 0, false},
        {"NewsSlider", "news", "News Updates", "Play News updates at the beginning of every hour.%@",
            {{"on", "On", paid}, {"off", "Off"}}},
        {"SportsSlider", "sports", "ZOLT", "Play ZOLT updates once per hour.%@",
            {{"on", "On", paid}, {"off", "Off"}}},
    };
    // clang-format on
    return table;
}

bool isSubscriber()
{
    constexpr int kLowestPaidTier = 5;
    return CatalogueAccount::effectiveTier() >= kLowestPaidTier;
}

} // namespace

// Only a reference is kept, so the row must outlive the slider. Rows of the static table do.
RQStationSlider::RQStationSlider(const Kind& kind)
    : m_kind(kind)
{
}

std::shared_ptr<RQStationSlider> RQStationSlider::getSliderOfType(const QString& type)
{
    for (const Kind& kind : kinds()) {
        if (type == QLatin1String(kind.type))
            return make<RQStationSlider>(kind);
    }
    return nullptr;
}

std::shared_ptr<RQStationSlider> RQStationSlider::sliderFromDict(const Attributes& dict)
{
    auto slider = getSliderOfType(dict.value("type").toLower());
    if (slider)
        slider->updateFromDict(dict);
    return slider;
}

void RQStationSlider::updateFromDict(const Attributes& dict)
{
    // The full list is searched, whatever the tier allows. For the age slider "Recent" becomes
    // "recent" and gives 3, while an unknown word gives -1 and so the default.
    const int index = int(values().indexOf(dict.value("value").toLower()));
    savedValueIndex = currentValueIndex = index < 0 ? defaultValueIndex() : index;
}

QString RQStationSlider::type() const
{
    return m_kind.type;
}

QString RQStationSlider::displayName() const
{
    return m_kind.displayName;
}

QString RQStationSlider::displayDescription() const
{
    return QString(m_kind.explanation).replace("%@", isSubscriber() ? "" : " (subscription required)");
}

QStringList RQStationSlider::values() const
{
    QStringList names;
    for (const auto& value : m_kind.values)
        names.append(value.name);
    return names;
}

std::optional<QStringList> RQStationSlider::validValues() const
{
    if (!m_kind.listsValidValues)
        return std::nullopt;
    QStringList names;
    for (const auto& value : m_kind.values) {
        // Positions in this shorter list are not slider indexes. For artist discovery a free
        // account gets "some", "more" and "maximum", where "some" is at 0 here but has index 1 in
        // `values`.
        if (value.access == Kind::Access::Everyone || isSubscriber())
            names.append(value.name);
    }
    return names;
}

int RQStationSlider::defaultValueIndex() const
{
    return isSubscriber() ? m_kind.subscriberDefault : m_kind.freeDefault;
}

QMap<QString, QString> RQStationSlider::displayValues() const
{
    // QMap sorts by key, so the slider order is lost here: the favorites slider gives auto,
    // maximum, minimum, more. `getDisplayValues` keeps the order.
    QMap<QString, QString> texts;
    for (const auto& value : m_kind.values)
        texts.insert(value.name, value.display);
    return texts;
}

QStringList RQStationSlider::getDisplayValues() const
{
    QStringList texts;
    for (const auto& value : m_kind.values)
        texts.append(value.display);
    return texts;
}

QString RQStationSlider::currentValue()
{
    // The corrected index is written back, which is why this method is not const.
    // `savedValueIndex` stays as it was.
    if (currentValueIndex < 0 || currentValueIndex >= std::ssize(m_kind.values))
        currentValueIndex = defaultValueIndex();
    return m_kind.values[currentValueIndex].name;
}

int RQStationSlider::compare(const RQStationSlider& other) const
{
    // Both rows lie in the same table, so the pointer difference is their distance: popularity
    // against djs gives 2 - 4 = -2. A row from anywhere else would make this meaningless.
    return int(&m_kind - &other.m_kind);
}

QString RQStationSlider::description() const
{
    return describe(m_kind.className, this,
        {{"type", type()}, {"values", values().join(", ")}, {"index", QString::number(currentValueIndex)}});
}

} // namespace vzt::radio
