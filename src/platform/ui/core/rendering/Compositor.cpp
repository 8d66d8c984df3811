#include "platform/ui/core/rendering/Compositor.h"

#include "platform/ui/core/ForeignView.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/core/rendering/Picture.h"

#include <QMatrix4x4>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

namespace vzt::ui {
namespace {

class ItemTransform : public QQuickTransform {
public:
    using QQuickTransform::QQuickTransform;

    void set(const QTransform& transform)
    {
        if (std::exchange(m_transform, transform) != transform)
            update();
    }

    void applyTo(QMatrix4x4* matrix) const override { *matrix *= QMatrix4x4(m_transform); }

private:
    QTransform m_transform;
};

/// Holds the textures of its children, so that an image is uploaded once however it is cut up.
/// A transform node, because the software renderer forgets the place of children that are added to a plain one.
class PatchesNode : public QSGTransformNode {
public:
    ~PatchesNode() override { clear(); }

    void show(const Patches& patches, QQuickWindow& window)
    {
        clear();
        auto former = std::exchange(m_textures, {});
        for (const Patch& patch : patches) {
            if (patch.image.isNull()) {
                QSGRectangleNode* node = window.createRectangleNode();
                node->setRect(patch.target);
                node->setColor(patch.color);
                appendChildNode(node);
                continue;
            }
            auto& texture = m_textures[patch.image.cacheKey()];
            if (!texture)
                texture = std::move(former[patch.image.cacheKey()]);
            if (!texture)
                texture.reset(window.createTextureFromImage(patch.image));
            if (!texture)
                continue;
            // The graphics card may hold a smaller copy of a huge image.
            const QSizeF held = texture->textureSize();
            const auto toTexture
                = QTransform::fromScale(held.width() / patch.image.width(), held.height() / patch.image.height());
            QSGImageNode* node = window.createImageNode();
            node->setTexture(texture.get());
            node->setRect(patch.target);
            node->setSourceRect(toTexture.mapRect(patch.source));
            node->setFiltering(QSGTexture::Linear);
            appendChildNode(node);
        }
    }

private:
    void clear()
    {
        while (QSGNode* child = firstChild())
            delete child;
    }

    std::map<qint64, std::unique_ptr<QSGTexture>> m_textures;
};

class PatchesItem : public QQuickItem {
public:
    void setPatches(const Patches& patches)
    {
        if (patches.empty() && m_patches.empty())
            return;
        m_patches = patches;
        setFlag(ItemHasContents);
        update();
    }

private:
    QSGNode* updatePaintNode(QSGNode* former, UpdatePaintNodeData*) override
    {
        auto* node = former ? static_cast<PatchesNode*>(former) : new PatchesNode;
        node->show(m_patches, *window());
        return node;
    }

    Patches m_patches;
};

} // namespace

class Layer {
public:
    /// Answers whether the view or one below it is moving.
    static bool update(View& view, QQuickItem& parent, int order, const Surroundings& around);

    void detach() { m_item.setParentItem(nullptr); }
    /// Whether the last frame showed it. A view below one that does not show is not visited, and so is not shown.
    bool isShown() const { return m_item.isVisible() && m_item.parentItem(); }
    /// A view scrolled out of sight keeps its place among the shown ones, but not its picture.
    void forgetPictureUnlessSeen()
    {
        if (m_picture.isSeen())
            return;
        m_picture = {};
        m_item.setPatches({});
        if (m_borderItem)
            m_borderItem->setPatches({});
    }

private:
    /// A hosted item stays in the scene only while it shows. An engine that tears down a page's process takes apart
    /// the items of each of its pages, and does not survive that for an item left hidden in a shown window.
    static void unplaceForeignItems(ViewState& state)
    {
        if (state.layer && state.layer->m_foreignView)
            state.layer->m_foreignView->unplaceItem();
        for (const auto& subview : state.subviews)
            unplaceForeignItems(subview->state());
    }

    void place(const Placement& placement, bool clips);
    void showPicture();

    Picture m_picture;
    PatchesItem m_item;
    std::unique_ptr<PatchesItem> m_borderItem;
    ForeignView* m_foreignView = nullptr;
    bool m_isShowing = false;
};

bool Layer::update(View& view, QQuickItem& parent, int order, const Surroundings& around)
{
    ViewState& state = view.state();
    const Placement placement(state, state.presentation(), around);
    bool isMoving = !state.isHidden && !state.tracks.isEmpty();
    if (!placement.isVisible) {
        if (state.layer && std::exchange(state.layer->m_isShowing, false)) {
            state.layer->m_item.setVisible(false);
            unplaceForeignItems(state);
        }
        return isMoving;
    }
    if (!state.layer) {
        state.layer = std::make_shared<Layer>();
        state.layer->m_foreignView = dynamic_cast<ForeignView*>(&view);
    }

    Layer& layer = *state.layer;
    layer.m_isShowing = true;
    layer.m_item.setParentItem(&parent);
    layer.m_item.setZ(order);
    layer.place(placement, state.clips());
    if (layer.m_picture.update(state, placement))
        layer.showPicture();
    if (layer.m_foreignView)
        layer.m_foreignView->placeItem(layer.m_item);

    // By index, as a view's drawing may add or remove subviews.
    for (std::size_t index = 0; index < state.subviews.size(); ++index) {
        const auto subview = state.subviews[index];
        isMoving |= update(*subview, layer.m_item, int(index) + 1, placement.inside);
    }
    return isMoving;
}

void Layer::place(const Placement& placement, bool clips)
{
    m_item.setVisible(true);
    m_item.setPosition(placement.rect.topLeft());
    m_item.setSize(placement.rect.size());
    m_item.setOpacity(placement.pose.alpha);
    m_item.setClip(clips);
    setItemTransform(m_item, placement.transform);
}

void Layer::showPicture()
{
    m_item.setPatches(m_picture.body());
    if (!m_borderItem && !m_picture.border().empty()) {
        m_borderItem = std::make_unique<PatchesItem>();
        m_borderItem->setParentItem(&m_item);
        m_borderItem->setZ(std::numeric_limits<int>::max());
    }
    if (m_borderItem)
        m_borderItem->setPatches(m_picture.border());
}

bool composite(QQuickItem& root, double pixelsPerPoint)
{
    const Surroundings around{.pixelsPerPoint = pixelsPerPoint, .clip = {QPointF(), screen::size() * pixelsPerPoint}};
    bool isMoving = false;
    int order = 0;
    for (const auto& window : stage::windows())
        isMoving |= Layer::update(*window, root, ++order, around);
    return isMoving;
}

void detachLayer(Layer& layer)
{
    layer.detach();
}

namespace {

void forgetHiddenLayers(ViewState& state, bool isAboveShown)
{
    const bool isShown = isAboveShown && state.layer && state.layer->isShown();
    if (isShown)
        state.layer->forgetPictureUnlessSeen();
    else
        state.layer.reset();
    for (const auto& subview : state.subviews)
        forgetHiddenLayers(subview->state(), isShown);
}

} // namespace

void forgetHiddenLayers()
{
    for (const auto& window : stage::windows())
        forgetHiddenLayers(window->state(), true);
}

void setItemTransform(QQuickItem& item, const QTransform& transform)
{
    auto transforms = item.transform();
    if (transforms.count(&transforms) == 0) {
        if (transform.isIdentity())
            return;
        (new ItemTransform(&item))->appendToItem(&item);
    }
    static_cast<ItemTransform*>(transforms.at(&transforms, 0))->set(transform);
}

} // namespace vzt::ui
