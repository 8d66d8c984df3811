#include "platform/foundation/Timer.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/lists/CollectionView.h"
#include "tools/bench/Bench.h"

using namespace vzt;

namespace {

constexpr qreal kRowHeight = 84;
constexpr int kFrames = 120;
constexpr qreal kStep = 30;

struct HeadlineCell : ui::CollectionViewCell {
    void setUp() override
    {
        CollectionViewCell::setUp();
        setBackgroundColor(Qt::white);
        title = contentView()->add<ui::Label>(QRectF(10, 8, 230, 48));
        title->setNumberOfLines(2);
        time = contentView()->add<ui::Label>(QRectF(10, 58, 230, 20));
        contentView()->add(QRectF(249, 10, 96, 64))->setBackgroundColor(Qt::darkCyan);
    }

    std::shared_ptr<ui::Label> title;
    std::shared_ptr<ui::Label> time;
};

/// A window that shows a list of so many headlines.
class Headlines : public Object, public ui::CollectionViewDataSource {
public:
    explicit Headlines(int rows)
        : m_rows(rows)
    {
    }
    ~Headlines() override { m_window->close(); }

    /// Scrolls through the middle of the list, where an index that is searched from either end would show.
    double frameSeconds()
    {
        const qreal start = m_list->contentSize().height() / 2 - kFrames * kStep / 2;
        const auto scroll = [&] {
            for (int frame = 0; frame < kFrames; ++frame) {
                m_list->setContentOffset({0, start + frame * kStep});
                drawFrame();
            }
        };
        return bench::processorSecondsOf(scroll) / kFrames;
    }

    static void drawFrame()
    {
        const int frames = ui::desktop::statistics().frames;
        ui::desktop::flush();
        bench::runUntil([&] { return ui::desktop::statistics().frames > frames; });
    }

private:
    void setUp() override
    {
        const auto layout = make<ui::CollectionViewFlowLayout>();
        layout->setItemSize({ui::screen::width() - 20, kRowHeight - 1});
        layout->setMinimumLineSpacing(1);
        m_list = m_window->add<ui::CollectionView>(ui::screen::bounds(), layout);
        m_list->registerClass<HeadlineCell>("headline");
        m_list->setDataSource(shared(this));
        m_window->makeKeyAndVisible();
        drawFrame();
    }

    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int) override { return m_rows; }

    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& list, ui::IndexPath path) override
    {
        const auto cell = list.dequeueReusableCell<HeadlineCell>("headline", path);
        cell->title->setText(QString("Council approves plan %1 to rebuild the harbour bridge").arg(path.item % 100));
        cell->time->setText(QString("%1 minutes ago").arg(path.item % 60));
        return cell;
    }

    int m_rows;
    std::shared_ptr<ui::Window> m_window = make<ui::Window>();
    std::shared_ptr<ui::CollectionView> m_list;
};

void wait(Seconds span)
{
    bool isOver = false;
    after(span, [&] { isOver = true; });
    bench::runUntil([&] { return isOver; });
}

double scrollGrowth()
{
    // Each round measures the two lists one after the other and keeps their ratio, so that the machine's speed, which
    // drifts from moment to moment, falls alike on both; the middle round's ratio is the figure, which one lucky or
    // disturbed sample of either list does not set.
    std::vector<double> ratios;
    for (int round = 0; round < 15; ++round) {
        const double few = make<Headlines>(100)->frameSeconds();
        const double many = make<Headlines>(10'000)->frameSeconds();
        ratios.push_back(many / few);
    }
    return bench::median(ratios);
}

/// Frames and wake-ups of the toolkit on a screen that has scrolled and come to rest.
double idleFrames()
{
    const auto headlines = make<Headlines>(100);
    ui::input::wheel({180, 300}, {0, -3});
    wait(2s);
    const auto before = ui::desktop::statistics();
    wait(2s);
    const auto now = ui::desktop::statistics();
    return (now.frames - before.frames) + (now.updates - before.updates);
}

/// Content painted again while a whole list is moved, faded and scaled.
double movingRepaints()
{
    const auto headlines = make<Headlines>(100);
    const auto list = ui::Window::keyWindow()->subviews().front();
    const int before = ui::desktop::statistics().paints;
    for (int step = 1; step <= 20; ++step) {
        list->setCenterX(ui::screen::width() / 2 + step);
        list->setAlpha(1 - step / 40.0);
        list->setScale(1 - step / 40.0);
        Headlines::drawFrame();
    }
    return ui::desktop::statistics().paints - before;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {{"scroll-growth", 1.2, scrollGrowth}, {"idle-frames", 0, idleFrames}, {"moving-repaints", 0, movingRepaints}});
}
