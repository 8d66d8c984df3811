#pragma once

#include <QString>
#include <memory>

namespace vzt {

class Object;

inline const QString VZTProgressHUDLoadingText = "Loading...";

/// A screen whose text has links.
class VZTControllerCapableOfPresentingInlineLink {
public:
    virtual ~VZTControllerCapableOfPresentingInlineLink() = default;

    /// A `VZTItemModel`, or the `VZTChannel` of a gallery.
    virtual void presentItem(const std::shared_ptr<Object>& item) = 0;
    virtual void showProgressHUDWithMessage(const QString& message) = 0;
    virtual void hideProgressHUD(bool animated) = 0;
};

} // namespace vzt
