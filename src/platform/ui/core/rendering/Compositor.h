#pragma once

class QQuickItem;
class QTransform;

namespace vzt::ui {

/// The scene graph's side of a view.
class Layer;

/// Brings the items below `root`, whose units are pixels, up to date with the shown windows. Answers whether something
/// on the screen is still moving.
bool composite(QQuickItem& root, double pixelsPerPoint);

/// Takes the layer off the screen, keeping its picture for when its view returns.
void detachLayer(Layer& layer);

/// Gives an item an arbitrary transform about its top left corner.
void setItemTransform(QQuickItem& item, const QTransform& transform);

} // namespace vzt::ui
