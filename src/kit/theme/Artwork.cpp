/*
 * Looks a name up in the recipe table and paints its layers in order onto an image of the recipe's
 * size.
 */
#include "kit/theme/Artwork.h"

#include "kit/theme/ArtworkLayers.h"

#include <QPainter>

namespace vzt::artwork {

QStringList names()
{
    QStringList names;
    for (const auto& [name, recipe] : table())
        names.append(name);
    return names;
}

ui::Image render(const QString& name)
{
    const auto entry = table().find(name);
    if (entry == table().end())
        return {};

    const Recipe& recipe = entry->second;
    return ui::Image::painted(recipe.size, [&](QPainter& painter) {
        for (const Layer& layer : recipe.layers) {
            // Layers set pens and brushes freely, and the saved state keeps these from reaching
            // the next layer.
            painter.save();
            layer(painter, {{}, recipe.size});
            painter.restore();
        }
    });
}

} // namespace vzt::artwork
