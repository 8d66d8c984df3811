#pragma once

#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/catalogue/stations/StationCategory.h"

namespace vzt::radio {

/// Checks the name the listener gives a custom station or playlist: not empty, and not the name of another of their
/// items, whatever the letter case. A refusal is explained in an alert. Main thread only.
class RQCustomItemNameValidator {
public:
    virtual ~RQCustomItemNameValidator() = default;

    /// The edited item's present name, which is not a clash.
    OptionalText originalName;

    bool validateName(const QString& name, const ListOf<CatalogueItem>& additionalComparisons = {}) const;
    /// The names that a new one must not repeat, as they are written.
    QStringList listToCompareUsingAdditionalComparisons(const ListOf<CatalogueItem>& additionalComparisons) const;

    /// The listener's items of this kind; none for the base.
    virtual std::shared_ptr<StationCategory> categoryForComparison() const { return nullptr; }
    virtual QString noEntryMessage() const;
    /// The clashing name is not part of the text.
    virtual QString alreadyExistsMessage(const QString& name) const;
};

class RQCustomStationNameValidator : public RQCustomItemNameValidator {
public:
    std::shared_ptr<StationCategory> categoryForComparison() const override;
    QString noEntryMessage() const override;
    QString alreadyExistsMessage(const QString& name) const override;
};

class RQCustomPlaylistNameValidator : public RQCustomItemNameValidator {
public:
    std::shared_ptr<StationCategory> categoryForComparison() const override;
    QString noEntryMessage() const override;
    QString alreadyExistsMessage(const QString& name) const override;
};

} // namespace vzt::radio
