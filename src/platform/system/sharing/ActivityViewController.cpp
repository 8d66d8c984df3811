/*
 * Builds the share sheet and carries the reader's choice through. When the view loads, the
 * standard activities and the application's own are filtered against placeholder items and laid
 * out as a grid of buttons above Cancel. A tap resolves the real items for the chosen activity,
 * dismisses the sheet, and only then presents the activity's screen or performs it. From that
 * point the activity keeps itself alive through its finish handler, as the sheet may be gone.
 */
#include "platform/system/sharing/ActivityViewController.h"

#include "platform/system/sharing/StandardActivities.h"
#include "platform/ui/controls/Button.h"

namespace vzt::sys {
namespace {

constexpr qreal kMargin = 8;
constexpr qreal kCornerRadius = 13;
constexpr qreal kCancelHeight = 56;
constexpr int kColumns = 4;
constexpr qreal kRowHeight = 100;
constexpr qreal kTileSide = 58;
constexpr qreal kPanelPadding = 16;

const QColor kPanelColor(240, 240, 242);
const QColor kIconColor(60, 64, 72);
const QColor kActionColor(0, 122, 255);

ActivityItemProvider* providerOf(const ActivityItem& item)
{
    const auto* object = std::get_if<std::shared_ptr<Object>>(&item);
    return object ? dynamic_cast<ActivityItemProvider*>(object->get()) : nullptr;
}

/// The items for an activity or, without one, the placeholders.
ActivityItems resolved(ActivityItems items, const Activity* activity)
{
    for (ActivityItem& item : items) {
        // The new item is complete before it is assigned, which matters because the assignment may
        // release the provider it came from.
        if (const auto* provider = providerOf(item))
            item = ActivityItem(activity ? provider->item(activity->activityType()) : provider->placeholderItem());
    }
    // Comes after the providers are replaced, since a provider too may yield nothing.
    std::erase_if(items, [](const ActivityItem& item) { return std::holds_alternative<std::monostate>(item); });
    return items;
}

} // namespace

ActivityViewController::ActivityViewController(ActivityItems items, Activities applicationActivities)
    : m_items(std::move(items))
    , m_applicationActivities(std::move(applicationActivities))
{
    setModalPresentationStyle(ui::ModalPresentationStyle::Sheet);
}

void ActivityViewController::viewDidLoad()
{
    const QRectF bounds = view()->bounds();
    const qreal width = bounds.width() - 2 * kMargin;
    const auto close = guarded(this, [this] { dismissViewController(true); });

    // Covers the whole view, so a tap beside the panels closes the sheet. It is added first to lie
    // beneath them, and is kept from accessibility because Cancel does the same.
    const auto outside = view()->add<ui::Button>(bounds);
    outside->setAutoresizingMask(ui::FlexibleSize);
    outside->setIsAccessibilityElement(false);
    outside->onTap(close);

    const auto cancel = view()->add<ui::Button>(
        ui::ButtonType::System, QRectF(kMargin, bounds.height() - kMargin - kCancelHeight, width, kCancelHeight));
    cancel->setTitle("Cancel");
    cancel->setTintColor(kActionColor);
    cancel->titleLabel()->setFont(ui::Font::boldSystem(19));
    cancel->setBackgroundColor(Qt::white);
    cancel->onTap(close);

    // Built before it is placed, as its height depends on the number of activities and it has to
    // end just above Cancel.
    const auto choices = makeChoices(width);
    choices->setOrigin({kMargin, cancel->y() - kMargin - choices->height()});
    view()->addSubview(choices);

    // The cast gives both pointers the one type that a braced list needs. The flexible top margin
    // keeps the panels at the bottom when the view changes height.
    for (ui::View* panel : {choices.get(), static_cast<ui::View*>(cancel.get())}) {
        panel->setCornerRadius(kCornerRadius);
        panel->setAutoresizingMask(ui::FlexibleTopMargin | ui::FlexibleWidth);
    }
}

// Standard activities come first, then the application's in their given order. Asking with
// placeholders means that no provider has to produce its real item just to fill the sheet.
ActivityViewController::Activities ActivityViewController::offeredActivities() const
{
    Activities activities = makeStandardActivities();
    activities.insert(activities.end(), m_applicationActivities.begin(), m_applicationActivities.end());
    const ActivityItems placeholders = resolved(m_items, nullptr);
    std::erase_if(activities, [&](const auto& activity) {
        return m_excludedTypes.contains(activity->activityType())
            || !activity->canPerformWithActivityItems(placeholders);
    });
    return activities;
}

std::shared_ptr<ui::View> ActivityViewController::makeChoices(qreal width)
{
    const Activities activities = offeredActivities();
    const int count = int(activities.size());
    // Rounds up, so five activities take (5 + 3) / 4 = 2 rows and none take 0.
    const int rows = (count + kColumns - 1) / kColumns;
    // Whole points keep the columns on even edges. A width of 359 gives (359 - 16) / 4 = 85.75,
    // hence 85.
    const qreal columnWidth = std::floor((width - kPanelPadding) / kColumns);

    const auto panel = make<ui::View>(QRectF(0, 0, width, kPanelPadding + rows * kRowHeight));
    panel->setBackgroundColor(kPanelColor);
    for (int index = 0; index < count; ++index) {
        // Integer division and remainder pick the cell. With columns of 85, index 5 lies in column
        // 1 of row 1, at x = 8 + 85 = 93 and y = 16 + 100 = 116.
        const QPointF origin(
            kPanelPadding / 2 + index % kColumns * columnWidth, kPanelPadding + index / kColumns * kRowHeight);
        panel->addSubview(makeChoice(activities[index], {origin, QSizeF(columnWidth, kRowHeight)}));
    }
    return panel;
}

std::shared_ptr<ui::View> ActivityViewController::makeChoice(
    const std::shared_ptr<Activity>& activity, const QRectF& frame)
{
    const auto choice = make<ui::Button>(frame);
    choice->setAccessibilityLabel(activity->activityTitle());
    choice->onTap(guarded(this, [this, activity] { choose(activity); }));

    const auto tile
        = choice->add<ui::ImageView>(QRectF(std::round((frame.width() - kTileSide) / 2), 0, kTileSide, kTileSide));
    tile->setImage(activity->activityImage().tinted(kIconColor));
    tile->setContentMode(ui::ContentMode::Center);
    tile->setBackgroundColor(Qt::white);
    tile->setCornerRadius(kCornerRadius);

    const auto title = choice->add<ui::Label>(QRectF(0, tile->maxY() + 4, frame.width(), 18));
    title->setText(activity->activityTitle());
    title->setFont(ui::Font::system(11));
    title->setTextAlignment(ui::TextAlignment::Center);
    // The button already carries the title as its label, which would otherwise be read twice.
    title->setIsAccessibilityElement(false);
    return choice;
}

void ActivityViewController::choose(const std::shared_ptr<Activity>& activity)
{
    // Fetched now because the activity's screen is presented on it once the sheet has gone. A
    // second tap during the dismissal is dropped here.
    const auto presenter = presentingViewController();
    if (!presenter || isBeingDismissed())
        return;

    // Done while the sheet still exists, so the closure below needs neither `this` nor the items.
    activity->prepareWithActivityItems(resolved(m_items, activity.get()));
    dismissViewController(true, [activity, presenter] {
        // Holding the activity in its own ending keeps it alive until then.
        const auto screen = activity->activityViewController();
        // Set before the activity starts, since `performActivity` may finish at once. The activity
        // and its handler hold each other until `activityDidFinish` takes the handler out. The
        // screen is held weakly, so the handler does not keep it alive, and is null for an
        // activity without one.
        activity->m_finish = [activity, screen = std::weak_ptr(screen)](bool) {
            if (const auto shown = screen.lock())
                shown->dismissViewController(true);
        };
        if (screen)
            presenter->presentViewController(screen, true);
        else
            activity->performActivity();
    });
}

} // namespace vzt::sys
