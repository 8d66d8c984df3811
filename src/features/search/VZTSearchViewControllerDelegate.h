#pragma once

#include <memory>

namespace vzt {

class Object;

class VZTSearchViewControllerDelegate {
public:
    virtual ~VZTSearchViewControllerDelegate() = default;
    /// The fetched result: a `VZTItemModel`, or a gallery's `VZTChannel`.
    virtual void searchViewControllerSelectedResultItem(const std::shared_ptr<Object>& item) = 0;
};

} // namespace vzt
