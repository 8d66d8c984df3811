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

/// Lets go of the layers, with their pictures and textures, of the views in a window that do not show now. They are
/// painted again when they next show.
void forgetHiddenLayers();

/// Gives an item an arbitrary transform about its top left corner.
void setItemTransform(QQuickItem& item, const QTransform& transform);

} // namespace vzt::ui
