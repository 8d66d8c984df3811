#pragma once

#include "radio/catalogue/core/Fields.h"

#include <QMap>
#include <QStringList>

namespace vzt::radio {

/// One of a station's seven fine-tuning controls: a fixed list of values, of which the account's tier may allow only
/// some.
class RQStationSlider : public Object {
public:
    struct Kind;

    explicit RQStationSlider(const Kind& kind);
    /// "favorites", "artist discovery", "popularity", "age", "djs", "news" or "sports", which is also their order. Null
    /// for any other type.
    static std::shared_ptr<RQStationSlider> getSliderOfType(const QString& type);
    static std::shared_ptr<RQStationSlider> sliderFromDict(const Attributes& dict);
    /// An unknown value reads as the default. The slider is clean afterwards.
    void updateFromDict(const Attributes& dict);

    QString type() const;
    QString displayName() const;
    QString displayDescription() const;
    QStringList values() const;
    /// The values that this account may choose. The DJ slider has no such list.
    std::optional<QStringList> validValues() const;
    int defaultValueIndex() const;
    /// The text to show, by value.
    QMap<QString, QString> displayValues() const;
    QStringList getDisplayValues() const;

    /// An index that is out of range goes back to the default first.
    QString currentValue();
    QString currentDisplayValue() { return displayValues().value(currentValue()); }
    bool isDirty() const { return savedValueIndex != currentValueIndex; }
    /// By slider order: negative, zero or positive.
    int compare(const RQStationSlider& other) const;
    QString description() const;

    int currentValueIndex = 0;
    /// What the service last confirmed.
    int savedValueIndex = 0;

private:
    const Kind& m_kind;
};

} // namespace vzt::radio
