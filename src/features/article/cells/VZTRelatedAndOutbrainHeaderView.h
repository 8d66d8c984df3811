#pragma once

#include "features/article/cells/CellDelegates.h"
#include "platform/ui/lists/CollectionViewCell.h"

namespace vzt {

namespace ui {
class Button;
class Label;
} // namespace ui

/// Opens the list of related stories, or that of sponsored ones with the sponsor's logo.
class VZTRelatedAndOutbrainHeaderView : public ui::CollectionReusableView {
public:
    void configureForVZTRelateds();
    void configureForOutbrain();
    void setOutbrainDelegate(std::weak_ptr<VZTOutbrainPrivacyProtocol> delegate) { m_outbrainDelegate = delegate; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void addOutbrainButton();

    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Button> m_outbrainButton;
    std::weak_ptr<VZTOutbrainPrivacyProtocol> m_outbrainDelegate;
};

} // namespace vzt
