#pragma once

#include <memory>

namespace vzt {

class VZTItemModel;

class VZTTickerViewDelegate {
public:
    virtual ~VZTTickerViewDelegate() = default;
    /// Null asks for whatever is live.
    virtual void showItem(const std::shared_ptr<VZTItemModel>& item) = 0;
};

} // namespace vzt
