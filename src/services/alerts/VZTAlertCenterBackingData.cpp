/*
 * Sorts the inbox's groups into sections for today, yesterday and older days, and answers a
 * collection view's questions about them. populateDataWithFilteredItems fills two parallel
 * vectors, one with the groups of each section and one with its day, and the other methods read
 * them by section index. Both must therefore change together, and index paths taken before a
 * refill may point to other rows after it.
 */
#include "services/alerts/VZTAlertCenterBackingData.h"

#include "content/text/VZTDateUtil.h"
#include "platform/ui/lists/CollectionView.h"

#include <map>

namespace vzt {

namespace {

using Day = VZTAlertCenterBackingData::Day;

constexpr qreal kHeaderHeight = 30;
constexpr qreal kHiddenHeaderHeight = 1;

// The first entry decides for the whole group, so a group led by one of yesterday's entries is
// Yesterday whatever follows it.
Day dayOf(const VZTAlertCenterGroup& group)
{
    const auto time = group.empty() ? std::nullopt : group.front()->timestamp();
    if (time && VZTDateUtil::isDateToday(*time))
        return Day::Today;
    return time && VZTDateUtil::isDateYesterday(*time) ? Day::Yesterday : Day::Older;
}

} // namespace

VZTAlertCenterBackingData::VZTAlertCenterBackingData(const VZTAlertCenterGroups& filteredItems)
{
    populateDataWithFilteredItems(filteredItems);
}

void VZTAlertCenterBackingData::populateDataWithFilteredItems(const VZTAlertCenterGroups& filteredItems)
{
    // The map orders its keys by enum value, which puts Today first, and holds just the days that
    // occur. Groups within a day keep their incoming order.
    std::map<Day, VZTAlertCenterGroups> days;
    for (const VZTAlertCenterGroup& group : filteredItems)
        days[dayOf(group)].push_back(group);

    m_groupedItems.clear();
    m_sectionIds.clear();
    for (auto& [day, groups] : days) {
        m_sectionIds.push_back(day);
        m_groupedItems.push_back(std::move(groups));
    }
    // With no sections the flag keeps its former value.
    if (!m_sectionIds.empty())
        m_showOlderHeader = m_sectionIds.front() != Day::Older;
}

int VZTAlertCenterBackingData::numberOfItemsInSection(int section) const
{
    return hasSection(section) ? int(m_groupedItems[section].size()) : 0;
}

VZTAlertCenterGroup VZTAlertCenterBackingData::itemGroupAtIndexPath(ui::IndexPath indexPath) const
{
    if (indexPath.item < 0 || indexPath.item >= numberOfItemsInSection(indexPath.section))
        return {};
    return m_groupedItems[indexPath.section][indexPath.item];
}

QString VZTAlertCenterBackingData::sectionNameForSection(int section) const
{
    if (!hasSection(section))
        return {};
    switch (m_sectionIds[section]) {
    case Day::Today: return QStringLiteral("TODAY");
    case Day::Yesterday: return QStringLiteral("YESTERDAY");
    case Day::Older: break;
    }
    // Sections for Today and Older are named "TODAY" and "OLDER"; Older alone gets a null name,
    // and so a header of height 1 rather than 30.
    return m_showOlderHeader ? QStringLiteral("OLDER") : QString();
}

QSizeF VZTAlertCenterBackingData::referenceSizeForHeaderInSection(
    const ui::CollectionView* collectionView, int section) const
{
    return {collectionView ? collectionView->bounds().width() : 0,
        sectionNameForSection(section).isNull() ? kHiddenHeaderHeight : kHeaderHeight};
}

std::set<int> VZTAlertCenterBackingData::sectionsToDeleteFromIndexPaths(
    const std::vector<ui::IndexPath>& indexPaths) const
{
    std::set<int> sections;
    for (int section = 0; section < numberOfSections(); ++section) {
        // Compares counts, so each path must be given once: in a section of two groups, two paths
        // mark it and one does not.
        if (std::ranges::count(indexPaths, section, &ui::IndexPath::section) == numberOfItemsInSection(section))
            sections.insert(section);
    }
    return sections;
}

std::vector<ui::IndexPath> VZTAlertCenterBackingData::allIndexPaths() const
{
    std::vector<ui::IndexPath> paths;
    for (int section = 0; section < numberOfSections(); ++section) {
        for (int item = 0; item < numberOfItemsInSection(section); ++item)
            paths.push_back({section, item});
    }
    return paths;
}

void VZTAlertCenterBackingData::selectAllItems(ui::CollectionView& collectionView) const
{
    for (const ui::IndexPath path : allIndexPaths())
        collectionView.selectItemAtIndexPath(path);
}

void VZTAlertCenterBackingData::deselectAllItems(ui::CollectionView& collectionView) const
{
    for (const ui::IndexPath path : allIndexPaths())
        collectionView.deselectItemAtIndexPath(path);
}

} // namespace vzt
