#pragma once

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <optional>

namespace vzt::ui {
class View;
}

/// What a reader sees on the screen at this moment.
namespace vzt::drive::sight {

QStringList texts();
/// Runs of white space count as one blank.
bool shows(const QString& text);
/// Where to touch the best match for `text` among those that take touches now.
std::optional<QPointF> touchPointFor(const QString& text);

/// A spot on a text that a finger is put on.
struct Aim {
    QString text;
    QPointF point;
    std::weak_ptr<ui::View> view;
    QRectF rect;
};
std::optional<Aim> aimFor(const QString& text);
/// Whether the text is still on the same view, where it was give or take a drift, and a touch at the spot still
/// reaches it.
bool holds(const Aim& aim);
/// Whether what a touch at the aim reaches acts as soon as the finger comes down: once it has, whatever it brought
/// may cover the target, and the tap has still landed.
bool actsOnTouchDown(const Aim& aim);
/// Every view of every window, with its class, frame and text; then what a screen reader reads, with each element's
/// role and name as the desktop has them.
QString tree();

} // namespace vzt::drive::sight
