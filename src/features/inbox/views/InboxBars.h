/*
 * Declares two bars that report taps to delegates, and two views whose labels the owner fills in.
 * The bars don't watch the list, so the owner has to pass on changes of filter and selection
 * through their setters. Children are created in `setUp`, which must have run before a setter or a
 * label accessor is used, since these dereference them.
 */
#pragma once

#include "platform/ui/lists/CollectionViewCell.h"

// The small views around the inbox's list. They decide nothing.

namespace vzt {

namespace ui {
class Button;
class Label;
} // namespace ui

// The values index the title table in `titleOf`, so they must run from 0 without gaps and in that
// table's order.
enum class InboxFilterType { All = 0, Saved = 1, Alerts = 2, Unread = 3 };

/// "All", "Saved", "Alerts" or "Unread".
QString titleOf(InboxFilterType type);

class VZTAlertCenterFilterBarDelegate {
public:
    virtual ~VZTAlertCenterFilterBarDelegate() = default;
    virtual void filterButtonPressed() = 0;
    virtual void markAllReadButtonPressed() = 0;
};

class VZTAlertCenterFilterBar : public ui::View {
public:
    // A height for the owner to use when it makes the frame; the constructor takes any frame as it
    // is.
    static constexpr qreal kHeight = 46;

    VZTAlertCenterFilterBar(const QRectF& frame, std::weak_ptr<VZTAlertCenterFilterBarDelegate> delegate);

    InboxFilterType filterType() const { return m_filterType; }
    void setFilterType(InboxFilterType type);
    // Null until `setUp` has run.
    const std::shared_ptr<ui::Button>& filterButton() const { return m_filterButton; }

protected:
    void setUp() override;

private:
    // Copied into the buttons' tap handlers during `setUp`, so setting it later wouldn't reach
    // them.
    std::weak_ptr<VZTAlertCenterFilterBarDelegate> m_delegate;
    std::shared_ptr<ui::Button> m_filterButton;
    InboxFilterType m_filterType = InboxFilterType::All;
};

class VZTAlertCenterBottomBarDelegate {
public:
    virtual ~VZTAlertCenterBottomBarDelegate() = default;
    virtual void selectAllPressed() = 0;
    virtual void deletePressed() = 0;
    virtual void markReadPressed() = 0;
};

class VZTAlertCenterBottomBar : public ui::View {
public:
    static constexpr qreal kHeight = 44;

    VZTAlertCenterBottomBar(const QRectF& frame, std::weak_ptr<VZTAlertCenterBottomBarDelegate> delegate);

    void updateSelectButtonTitle(bool isAllSelected);
    void updateDeleteButtonState(bool enabled);
    void updateMarkReadButtonState(bool enabled);

protected:
    void setUp() override;

private:
    std::weak_ptr<VZTAlertCenterBottomBarDelegate> m_delegate;
    std::shared_ptr<ui::Button> m_selectAllButton;
    std::shared_ptr<ui::Button> m_deleteButton;
    std::shared_ptr<ui::Button> m_markReadButton;
};

/// The name of a day.
class VZTAlertCenterCollectionViewHeader : public ui::CollectionReusableView {
public:
    // `setUp` gives the label a font and a colour but no text, which is left to the caller.
    ui::Label& headerTitle() const { return *m_headerTitle; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_headerTitle;
};

class VZTAlertCenterEmptyScreenView : public ui::View {
public:
    static constexpr qreal kHeight = 180;
    using View::View;

    // Starts without text, so the caller supplies the message, for instance one that suits the
    // current filter.
    ui::Label& emptyScreenLabel() const { return *m_emptyScreenLabel; }

protected:
    void setUp() override;

private:
    std::shared_ptr<ui::Label> m_emptyScreenLabel;
};

} // namespace vzt
