#pragma once

#include "platform/ui/core/View.h"
#include "platform/ui/lists/LayoutAttributes.h"

namespace vzt::ui {

/// A header, footer or decoration, and the base of cells. Registered classes need a constructor without arguments.
/// A new view gets its frame only after `setUp`, but before the data source sees it.
class CollectionReusableView : public View {
public:
    using View::View;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    /// Runs when a view that has been shown before is dequeued again.
    virtual void prepareForReuse() { }
    /// Runs whenever the view has been given a new place, with its frame already set.
    virtual void applyLayoutAttributes(const LayoutAttributes& attributes) { }

protected:
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }

private:
    friend class ReusePool;

    QString m_reuseIdentifier;
};

/// One item of a collection view. It does not clip.
class CollectionViewCell : public CollectionReusableView {
public:
    using CollectionReusableView::CollectionReusableView;

    /// Where the content belongs. It fills the cell.
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    /// Both fill the cell behind the content; the second shows only while the cell is selected or highlighted.
    std::shared_ptr<View> backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View> view);
    std::shared_ptr<View> selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return m_isSelected; }
    /// The collection view calls both whenever their value changes, also on reuse.
    virtual void setSelected(bool selected);
    /// True while a finger rests on the cell.
    bool isHighlighted() const { return m_isHighlighted; }
    virtual void setHighlighted(bool highlighted);

    /// A cell that opens something is one button named by its texts; one given the heading role is one heading, which
    /// Tab passes, whatever a tap on it does. One set to be no element is neither, and its content speaks for itself.
    bool accessibilityGroupsContent() const override;
    AccessibilityRole accessibilityRole() const override;
    /// Chooses its item as a tap on it would, when its list chooses items on a tap and no content within answers taps
    /// itself.
    bool accessibilityActivate() override;
    /// A choice is a toggle to readers, on while chosen. A desktop program's rows that a reader picks one by one are
    /// check boxes, whose state readers tell whenever they come to one: a row that is only told as selected, in a list
    /// that the toolkit's bridge gives no selection of its own, goes unheard as chosen once they come back to it.
    std::optional<bool> accessibilityChecked() const override;
    /// Its own hint, then its place among the items of its list where the list tells it: "3 of 12".
    QString accessibilityHint() const override;

protected:
    void setUp() override;
    /// Whether a tap chooses it or lets it go, among the several items that its list holds chosen at once, rather
    /// than opening it. By default whenever its list chooses several at once; a screen that chooses only in an editing
    /// mode says so.
    virtual bool isChoice() const;
    /// Whether its list chooses it when it is tapped.
    bool opensOnTap() const;
    void boundsDidChange(const QRectF& oldBounds) override;
    virtual QRectF contentFrame() const { return bounds(); }
    virtual bool showsSelectedBackground() const { return m_isSelected || m_isHighlighted; }
    void updateSelectedBackground();

private:
    friend class CollectionView;

    /// For the list, each time it lays the cell out where it is.
    void setAccessibilityPlace(const QString& place);

    std::shared_ptr<View> m_contentView = make<View>();
    std::shared_ptr<View> m_backgroundView;
    std::shared_ptr<View> m_selectedBackgroundView;
    bool m_isSelected = false;
    bool m_isHighlighted = false;
    QString m_place;
};

} // namespace vzt::ui
