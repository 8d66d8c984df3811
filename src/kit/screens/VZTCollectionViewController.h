#pragma once

#include "kit/screens/VZTViewController.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegate.h"
#include "platform/ui/scrolling/RefreshControl.h"

namespace vzt {

/// The toolkit's control already keeps its spinner below the list's top inset, wherever the bars put that.
using VZTRefreshControl = ui::RefreshControl;

inline const QString VZTCollectionViewControllerAdViewReuseIdentifier
    = "VZTCollectionViewControllerAdViewReuseIdentifier";
inline const QString kFooterReuseIdentifier = "footer";

/// The base of every list screen. It is the list's data source and delegate, keeps the list's top inset at the height
/// of the navigation bar, and offers pull to refresh.
class VZTCollectionViewController : public VZTViewController,
                                    public ui::CollectionViewDataSource,
                                    public ui::CollectionViewDelegateFlowLayout {
public:
    static constexpr qreal kTopBarHeight = 90;

    /// Without a layout it takes a flow layout.
    explicit VZTCollectionViewController(
        std::shared_ptr<ui::CollectionViewLayout> layout = nullptr, bool hasTopBar = false);

    /// These three are null until the view has loaded. The top bar's holder lies over the top of the list, and exists
    /// only when it was asked for.
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<ui::View>& collectionViewHolderView() const { return m_collectionHolder; }
    const std::shared_ptr<ui::View>& topBarViewHolderView() const { return m_topBarHolder; }
    /// Configures a list that is new to it.
    void setCollectionView(std::shared_ptr<ui::CollectionView> list);

    const std::shared_ptr<ui::CollectionViewLayout>& layout() const { return m_layout; }
    bool hasTopBar() const { return m_hasTopBar; }
    const std::shared_ptr<VZTRefreshControl>& pullToRefreshControl();

    /// True at first.
    bool clearsSelectionOnViewWillAppear() const { return m_clearsSelection; }
    void setClearsSelectionOnViewWillAppear(bool clears) { m_clearsSelection = clears; }
    void clearCollectionViewSelection(bool animated);
    /// True at first, and cleared by the reload.
    bool shouldReloadCollectionViewDataInViewWillAppear() const { return m_reloadsOnAppearing; }
    void setReloadCollectionViewDataInViewWillAppear(bool reloads) { m_reloadsOnAppearing = reloads; }

    /// The ad's view where `shouldDequeueAdViewAtIndexPath` says so. Footers always go by `kFooterReuseIdentifier`.
    /// Null without an identifier.
    std::shared_ptr<ui::CollectionReusableView> dequeueReusableSupplementaryViewFromCollectionView(
        ui::CollectionView& list, const QString& kind, QString identifier, ui::IndexPath indexPath);

    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int section) override { return 0; }
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView&, ui::IndexPath) override
    {
        return nullptr;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    /// Moves the list below the bar, and scrolls to its top.
    void navigationBarDidChangeHeight(VZTNavigationBar& bar) override;

    virtual void configureCollectionView(ui::CollectionView& list);
    /// Registers the ad's view as a section header.
    virtual void registerClassesForCollectionView(ui::CollectionView& list);
    virtual bool shouldDequeueAdViewAtIndexPath(ui::IndexPath indexPath, const QString& kind) { return false; }
    /// Ends the refresh at once.
    virtual void performRefreshFromControl(VZTRefreshControl& control);

private:
    void insetList(const ui::EdgeInsets& insets, bool animated);

    std::shared_ptr<ui::CollectionViewLayout> m_layout;
    std::shared_ptr<ui::CollectionView> m_collectionView;
    std::shared_ptr<ui::View> m_collectionHolder;
    std::shared_ptr<ui::View> m_topBarHolder;
    std::shared_ptr<VZTRefreshControl> m_refreshControl;
    bool m_hasTopBar;
    bool m_clearsSelection = true;
    bool m_reloadsOnAppearing = true;
};

} // namespace vzt
