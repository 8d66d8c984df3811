/*
 * Builds the bars, the day header and the empty screen in code. Each `setUp` creates the children,
 * and the bars and the empty screen place them once from the size they have then, while the day
 * header and the filter button place theirs again at each layout. Taps leave through `telling`,
 * which calls a delegate held weakly. State comes back through the setters, which change only how
 * the buttons look and, for the filter, the remembered type.
 */
#include "features/inbox/views/InboxBars.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/controls/Button.h"

namespace vzt {
namespace {

constexpr qreal kMargin = 15;
// Half a unit, which is one pixel on a screen with two pixels to the unit.
constexpr qreal kHairline = 0.5;

/// Its image stands at the right end instead of before the title.
class VZTAlertCenterFilterButton : public ui::Button {
public:
    using Button::Button;

protected:
    // The base class must lay out first, as the title moves relative to the x it gives; otherwise
    // the title would drift further left with each pass. Moving it by the image's width closes the
    // space the image leaves. In a button 160 wide with an image 12 wide, the image lands at 160 -
    // 12 - 15 = 133.
    void layoutSubviews() override
    {
        Button::layoutSubviews();
        titleLabel()->setX(titleLabel()->x() - imageView()->width());
        imageView()->setX(width() - imageView()->width() - kMargin);
    }
};

// The button keeps the returned function, so a strong pointer in it would keep the delegate alive.
// With the weak one, a tap after the delegate is gone does nothing, and the lock holds the
// delegate for the length of the call.
template <class Delegate>
std::function<void()> telling(std::weak_ptr<Delegate> delegate, void (Delegate::*message)())
{
    return [delegate = std::move(delegate), message] {
        if (const auto listener = delegate.lock())
            (*listener.*message)();
    };
}

// Changes both together, so a button that takes no taps also looks faded.
void setAvailable(ui::Button& button, bool enabled)
{
    button.setEnabled(enabled);
    button.setAlpha(enabled ? 1 : 0.3);
}

} // namespace

QString titleOf(InboxFilterType type)
{
    // Indexed by the enum's value, so the order must match `InboxFilterType`: `Alerts` is 2 and
    // picks the third title. A new type needs its title here, or the lookup reads past the end.
    constexpr const char* kTitles[] = {"All", "Saved", "Alerts", "Unread"};
    return kTitles[int(type)];
}

VZTAlertCenterFilterBar::VZTAlertCenterFilterBar(
    const QRectF& frame, std::weak_ptr<VZTAlertCenterFilterBarDelegate> delegate)
    : View(frame)
    , m_delegate(std::move(delegate))
{
}

void VZTAlertCenterFilterBar::setUp()
{
    View::setUp();
    setBackgroundColor(colors::alertCenterHeaderBackgroundColor());
    // Rounded so that the buttons meet on a whole unit. A width of 375 gives 188 for the first,
    // and the second takes the remaining 187, so no gap is left.
    const qreal half = std::round(width() / 2);

    m_filterButton = add<VZTAlertCenterFilterButton>(QRectF(0, 0, half, height()));
    m_filterButton->setImage(ui::Image::named("vzt_inbox_filter"));
    m_filterButton->onTap(telling(m_delegate, &VZTAlertCenterFilterBarDelegate::filterButtonPressed));
    const auto markReadButton = add<ui::Button>(QRectF(half, 0, width() - half, height()));
    markReadButton->setTitle("Mark All Read");
    markReadButton->onTap(telling(m_delegate, &VZTAlertCenterFilterBarDelegate::markAllReadButtonPressed));

    for (const auto& button : {m_filterButton, markReadButton}) {
        button->titleLabel()->setFont(fonts::proximaNovaFontOfSize(14));
        button->setTitleColor(Qt::black);
        button->setTitleColor(Qt::gray, ui::ControlState::Highlighted);
    }
    // Stops 10 short of the top and bottom edges: in a bar 46 high the divider is 26 tall.
    add(QRectF(half, 10, kHairline, height() - 20))->setBackgroundColor(colors::grey());
    add(QRectF(0, height() - kHairline, width(), kHairline))->setBackgroundColor(colors::alertCenterSeperatorColor());
    // Has to follow the creation of `m_filterButton`, whose title it writes.
    setFilterType(InboxFilterType::All);
}

// Tells no one of the change, so the caller has to give the list its new filter separately.
void VZTAlertCenterFilterBar::setFilterType(InboxFilterType type)
{
    m_filterType = type;
    m_filterButton->setTitle("Filter: " + titleOf(type));
}

VZTAlertCenterBottomBar::VZTAlertCenterBottomBar(
    const QRectF& frame, std::weak_ptr<VZTAlertCenterBottomBarDelegate> delegate)
    : View(frame)
    , m_delegate(std::move(delegate))
{
}

void VZTAlertCenterBottomBar::setUp()
{
    using Delegate = VZTAlertCenterBottomBarDelegate;
    constexpr qreal kGap = 8;

    View::setUp();
    setBackgroundColor(colors::alertCenterHeaderBackgroundColor());
    add(QRectF(0, 0, width(), kHairline))->setBackgroundColor(colors::alertCenterButtomBarSeperatorColor());

    // Three buttons share what four gaps leave: at a width of 375 that is (375 - 32) / 3, about
    // 114.33.
    const qreal buttonWidth = (width() - 4 * kGap) / 3;
    const auto addButton = [&](int place, const QString& title, const QColor& color, void (Delegate::*message)()) {
        // Position and width are rounded separately to keep edges sharp, so gaps can differ by one
        // unit. At a width of 375 the buttons start at 8, 130 and 253, each 114 wide, with gaps of
        // 8 and 9.
        const auto button = add<ui::Button>(
            QRectF(std::round(kGap + place * (buttonWidth + kGap)), 7, std::round(buttonWidth), height() - 14));
        button->setTitle(title);
        button->titleLabel()->setFont(fonts::alertBottomBarButtonFont());
        button->setBackgroundColor(color);
        button->setCornerRadius(2);
        button->onTap(telling(m_delegate, message));
        return button;
    };
    m_selectAllButton
        = addButton(0, "Select All", colors::alertCenterButtomBarSelectAllButtonColor(), &Delegate::selectAllPressed);
    m_deleteButton = addButton(1, "Delete", colors::alertCenterButtomBarDeleteButtonColor(), &Delegate::deletePressed);
    m_markReadButton
        = addButton(2, "Mark Read", colors::alertCenterButtomBarMarkReadButtonColor(), &Delegate::markReadPressed);
}

// Changes the title only. A tap sends `selectAllPressed` under either title, so the receiver must
// work out which of the two is meant.
void VZTAlertCenterBottomBar::updateSelectButtonTitle(bool isAllSelected)
{
    m_selectAllButton->setTitle(isAllSelected ? "Deselect All" : "Select All");
}

void VZTAlertCenterBottomBar::updateDeleteButtonState(bool enabled)
{
    setAvailable(*m_deleteButton, enabled);
}

void VZTAlertCenterBottomBar::updateMarkReadButtonState(bool enabled)
{
    setAvailable(*m_markReadButton, enabled);
}

void VZTAlertCenterCollectionViewHeader::setUp()
{
    CollectionReusableView::setUp();
    setBackgroundColor(colors::alertCenterHeaderBackgroundColor());
    m_headerTitle = add<ui::Label>();
    m_headerTitle->setFont(fonts::proximaNovaBoldFontOfSize(10));
    m_headerTitle->setTextColor(colors::alertCenterHeaderTextColor());
}

void VZTAlertCenterCollectionViewHeader::layoutSubviews()
{
    // Done at layout, not in `setUp`, so the title follows the size the list gives the header: a
    // width of 320 leaves it 290, starting at 15.
    m_headerTitle->setFrame(bounds().adjusted(kMargin, 0, -kMargin, 0));
}

void VZTAlertCenterEmptyScreenView::setUp()
{
    View::setUp();
    // The view only informs, so it takes no touches itself.
    setUserInteractionEnabled(false);
    const auto tray = add<ui::ImageView>(QRectF(0, 20, width(), 90));
    tray->setContentMode(ui::ContentMode::Center);
    tray->setImage(ui::Image::named("vzt_inbox_empty"));

    // Hangs from the image's lower edge, 20 + 90 = 110, and ends at 150, within the view's
    // `kHeight` of 180.
    m_emptyScreenLabel = add<ui::Label>(QRectF(kMargin, tray->maxY(), width() - 2 * kMargin, 40));
    m_emptyScreenLabel->setFont(fonts::alertCenterEmptyScreenFont());
    m_emptyScreenLabel->setTextColor(colors::alertCenterEmptyScreenTextColor());
    m_emptyScreenLabel->setTextAlignment(ui::TextAlignment::Center);
}

} // namespace vzt
