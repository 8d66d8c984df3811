/*
 * Measures two ratios of the section screen: how long a slow frame of scrolling takes against a
 * plain repaint, and how much longer 2000 rows take to show than 200. Sections are built in memory
 * and handed straight to the screen, so no feed is loaded or parsed within the timing. Stage owns
 * the screen and its window, and drawFrame() ends a step once a new frame has been counted.
 */
#include "content/access/VZTDataProviderResponse.h"
#include "content/model/VZTSectionResponse.h"
#include "features/sections/VZTIndexViewController.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Window.h"
#include "tools/bench/Bench.h"
#include "tools/bench/Repaint.h"
#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/news/News.h"

using namespace vzt;

namespace {

constexpr int kItemsInChannel = 10;
/// A brisk fling of 3600 points a second.
constexpr qreal kPointsInFrame = 60;

// Makes the handler of answers public, so that Stage can deliver a section without a data
// provider.
struct SectionScreen : VZTIndexViewController {
    using VZTIndexViewController::processDataProviderResponse;
    using VZTIndexViewController::VZTIndexViewController;
};

/// Every row has a picture at an address of its own, and a title that was never measured before. One in twenty is a
/// gallery.
std::shared_ptr<VZTSectionResponse> makeSection(int itemCount, const QString& site)
{
    // Runs on from call to call, so that a later round cannot profit from titles or pictures of an
    // earlier one.
    static int serial = 0;
    const auto section = make<VZTSectionResponse>();
    for (int index = 0; index < itemCount; ++index, ++serial) {
        // Index 0 opens the first channel, so back() below has one to return; 25 items would make
        // channels of 10, 10 and 5.
        if (index % kItemsInChannel == 0) {
            section->mutableChannels().push_back(make<VZTChannel>());
            section->channels().back()->setTitle(QString("District %1").arg(serial));
        }
        const auto item = make<VZTItemModel>();
        item->setTitle(QString("Council approves plan %1 to rebuild the harbour bridge").arg(serial));
        item->setPubDate(clock::now().addSecs(-60 * index).toString("dd MMM yyyy hh:mm:ss +0000"));
        item->setLogo(make<VZTLogo>());
        item->logo()->setCircleLogo(QString("%1/pictures/span/68x68.jpg?row=%2").arg(site).arg(serial));
        item->setContentType(index % 20 == 5 ? "slideshow" : "story");
        item->setPhotoGalleryUrl(site + newsroom::news::feedPath(newsroom::news::kGallery.name) + "?all");
        section->channels().back()->mutableItems().push_back(item);
    }
    return section;
}

void drawFrame()
{
    // Read before the flush, so that a frame drawn during it counts too.
    const int frames = ui::desktop::statistics().frames;
    ui::desktop::flush();
    bench::runUntil([&] { return ui::desktop::statistics().frames > frames; });
}

struct Stage {
    Stage()
    {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // The first frame of the empty screen is drawn here, outside what the benchmarks time.
        drawFrame();
    }
    ~Stage() { window->close(); }

    void show(const std::shared_ptr<VZTSectionResponse>& section) const
    {
        screen->processDataProviderResponse({.dataObject = section});
        drawFrame();
    }

    std::shared_ptr<SectionScreen> screen = make<SectionScreen>(nullptr);
    std::shared_ptr<ui::Window> window = make<ui::Window>();
};

double sectionScroll()
{
    // Declared before the stage and so destroyed after it: the screen may ask for pictures until
    // it goes.
    const newsroom::Newsroom newsroom;
    const Stage stage;
    stage.show(makeSection(500, newsroom.address()));

    ui::ScrollView& list = *stage.screen->collectionView();
    std::vector<double> frames;
    for (qreal y = 0; y < list.maximumContentOffset().y(); y += kPointsInFrame) {
        frames.push_back(bench::mainThreadSecondsOf([&] {
            list.setContentOffset({0, y});
            drawFrame();
        }));
    }
    std::ranges::sort(frames);
    // The 99th percentile: of 300 sorted frames it takes number 297 counted from 0, the third
    // slowest, so two stray ones do not decide.
    return frames[frames.size() * 99 / 100] / bench::repaintSeconds();
}

double sectionGrowth()
{
    const newsroom::Newsroom newsroom;
    const auto secondsToShow = [&](int itemCount) {
        const Stage stage;
        const auto section = makeSection(itemCount, newsroom.address());
        return bench::mainThreadSecondsOf([&] { stage.show(section); });
    };
    // The least of three rounds is the one least disturbed by other work. With ten times the rows,
    // time that grows in step with them gives a ratio of 10.
    double few = INFINITY;
    double many = INFINITY;
    for (int round = 0; round < 3; ++round) {
        few = std::min(few, secondsToShow(200));
        many = std::min(many, secondsToShow(2000));
    }
    return many / few;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"section-scroll", 8, sectionScroll}, {"section-growth", 12, sectionGrowth}});
}
