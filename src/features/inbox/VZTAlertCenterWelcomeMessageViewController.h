#pragma once

#include "kit/screens/VZTViewController.h"

namespace vzt {

/// The page behind the inbox's welcome entry.
class VZTAlertCenterWelcomeMessageViewController : public VZTViewController {
protected:
    void viewDidLoad() override;
};

} // namespace vzt
