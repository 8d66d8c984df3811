#pragma once

#include "services/alerts/VZTAlertCenterItem.h"

namespace vzt {

/// Turns the inbox's entries into the rows that a screen shows, newest first; entries without a time come last.
/// Filters hold no state and are safe on any thread.
class VZTItemFilter {
public:
    virtual ~VZTItemFilter() = default;

    VZTAlertCenterGroups filterItems(const VZTAlertCenterGroups& groups) const;
    /// Takes each entry as a group of its own.
    VZTAlertCenterGroups filterItems(const VZTAlertCenterItems& items) const;
    /// Whether each group it makes of entries with a slug holds every entry of that slug, so that the slug names the
    /// group however its entries come and go.
    virtual bool groupsBySlug() const { return false; }

protected:
    /// None of the groups is empty.
    virtual VZTAlertCenterGroups filterGroups(VZTAlertCenterGroups groups) const = 0;
};

/// Keeps every group.
class VZTAlertCenterItemFilter : public VZTItemFilter {
public:
    static VZTAlertCenterItems sortItemsReverseChronologically(VZTAlertCenterItems items);
    /// By their first entries.
    static VZTAlertCenterGroups sortGroupsReverseChronologically(VZTAlertCenterGroups groups);

protected:
    VZTAlertCenterGroups filterGroups(VZTAlertCenterGroups groups) const override;

    /// The first entries that pass the test, each in a group of its own.
    static VZTAlertCenterGroups select(const VZTAlertCenterGroups& groups, bool (*passes)(const VZTAlertCenterItem&));
};

/// Saved stories and the welcome entry.
class VZTAlertCenterSavedItemFilter : public VZTAlertCenterItemFilter {
protected:
    VZTAlertCenterGroups filterGroups(VZTAlertCenterGroups groups) const override;
};

/// Push messages.
class VZTAlertCenterAlertsItemFilter : public VZTAlertCenterItemFilter {
protected:
    VZTAlertCenterGroups filterGroups(VZTAlertCenterGroups groups) const override;
};

class VZTAlertCenterUnreadItemFilter : public VZTAlertCenterItemFilter {
protected:
    VZTAlertCenterGroups filterGroups(VZTAlertCenterGroups groups) const override;
};

/// Everything, with the entries of one slug in one group.
class VZTAlertCenterRecentItemFilter : public VZTAlertCenterItemFilter {
public:
    /// An entry without a slug makes a group of its own.
    static VZTAlertCenterGroups groupBySlugWithItems(const VZTAlertCenterItems& items);
    static VZTAlertCenterGroups sortGroupsItemsReverseChronologically(VZTAlertCenterGroups groups);

    bool groupsBySlug() const override { return true; }

protected:
    VZTAlertCenterGroups filterGroups(VZTAlertCenterGroups groups) const override;
};

} // namespace vzt
