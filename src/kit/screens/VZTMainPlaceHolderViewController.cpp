/*
 * Wraps a controller in a black screen whose content can be pushed down from the top. The distance
 * lives in `m_topVerticalSpaceConstraint`: setting it asks the view for layout, and
 * `viewWillLayoutSubviews` then derives the container's frame from it. Questions about rotation
 * and about where accessibility starts pass to the held child.
 */
#include "kit/screens/VZTMainPlaceHolderViewController.h"

namespace vzt {

std::shared_ptr<VZTMainPlaceHolderViewController> VZTMainPlaceHolderViewController::around(
    const std::shared_ptr<ui::ViewController>& controller)
{
    auto placeholder = make<VZTMainPlaceHolderViewController>();
    placeholder->setMainContainerVC(controller);
    return placeholder;
}

void VZTMainPlaceHolderViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::black);
    m_mainContainerView = view()->add(view()->bounds());
    // Attached before `resetSpacing` below, so that a distance set there leads to a layout.
    m_topVerticalSpaceConstraint.attachTo(view());
    VZTViewController::viewDidLoad();
    resetSpacing(false);
}

void VZTMainPlaceHolderViewController::viewWillLayoutSubviews()
{
    // A distance of 100 in a view 568 high leaves a container 468 high that starts at 100.
    if (m_mainContainerView)
        m_mainContainerView->setFrame(ui::inset(view()->bounds(), {.top = m_topVerticalSpaceConstraint.constant()}));
}

std::shared_ptr<ui::View> VZTMainPlaceHolderViewController::accessibilityScreenStart() const
{
    const auto held = childViewControllers();
    return held.empty() ? VZTViewController::accessibilityScreenStart() : held.front()->accessibilityScreenStart();
}

void VZTMainPlaceHolderViewController::setMainContainerVC(const std::shared_ptr<ui::ViewController>& controller)
{
    if (!controller)
        return;
    // Asking for the view loads it, and `viewDidLoad` makes the container used below; a fresh
    // placeholder has none before that.
    view()->layoutIfNeeded();
    addChildViewController(controller);
    const auto content = controller->view();
    content->setFrame(m_mainContainerView->bounds());
    content->setAutoresizingMask(ui::FlexibleSize);
    m_mainContainerView->addSubview(content);
    controller->didMoveToParentViewController(this);
}

void VZTMainPlaceHolderViewController::resetSpacing(bool animated)
{
    // Before the view has loaded there is nothing to move, and `viewDidLoad` resets the spacing
    // itself.
    if (isViewLoaded())
        resetTopVerticalSpaceConstraintAnimated(animated, m_topVerticalSpaceConstraint);
}

void VZTMainPlaceHolderViewController::persistentLiveVideoPositionDidChange()
{
    if (isViewLoaded())
        resetTopVerticalSpaceConstraintForStatusBarChange(m_topVerticalSpaceConstraint);
}

void VZTMainPlaceHolderViewController::setStatusBarHidden(bool hidden, ui::StatusBarAnimation animation)
{
    applyStatusBarHidden(hidden, animation);
}

bool VZTMainPlaceHolderViewController::shouldAutorotate() const
{
    const auto children = childViewControllers();
    // With no child, or more than one, the answer is no.
    return children.size() == 1 && children.front()->shouldAutorotate();
}

} // namespace vzt
