#pragma once

#include <QString>
#include <memory>

namespace vzt {

class VZTItemModel;

inline const QString VZTProgressHUDLoadingText = "Loading...";

/// A screen whose text has links.
class VZTControllerCapableOfPresentingInlineLink {
public:
    virtual ~VZTControllerCapableOfPresentingInlineLink() = default;

    virtual void presentItem(const std::shared_ptr<VZTItemModel>& item) = 0;
    virtual void showProgressHUDWithMessage(const QString& message) = 0;
    virtual void hideProgressHUD(bool animated) = 0;
};

} // namespace vzt
