/*
 * Measures the main-thread time it takes to open an article page, as a multiple of the time a bare
 * QTextDocument needs for the same HTML. Each round makes a body, opens and pops a page with it,
 * then lays out and paints an equal body without any page. The result is the median opening over
 * the median bare time, so the speed of the machine largely cancels out.
 */
#include "features/article/VZTArticlesPageViewController.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"
#include "tools/bench/Bench.h"

#include <QPainter>
#include <QTextDocument>

using namespace vzt;

namespace {

// An odd number of rounds has one middle sample for the median.
constexpr int kRounds = 7;

/// 1,500 words in 30 paragraphs, which no earlier round has seen.
QString bodyOfRound(int round)
{
    const QString paragraph
        = "<p>The bridge remains safe, said its <b>chief engineer</b>, on day %1 of the inquiry. We "
          "found this early because we went looking for it, she told <i>councillors</i>. Leave it "
          "five years and we would be having <a href='http://a.test/'>a very different meeting</a> "
          "about the tolls, the ferries and the detour.</p>";
    // Round 0 uses days 0 to 29 and round 3 uses days 300 to 329. With 30 paragraphs and steps of
    // 100 the ranges never meet, so nothing kept by its text in one round can serve another.
    QString html;
    for (int index = 0; index < 30; ++index)
        html += paragraph.arg(round * 100 + index);
    return html;
}

// The yardstick covers parsing, layout at screen width and painting the whole document, not just a
// screenful.
double bareDocumentSeconds(const QString& html)
{
    return bench::mainThreadSecondsOf([&] {
        QFont font("Lato");
        font.setPixelSize(18);
        QTextDocument document;
        document.setDefaultFont(font);
        document.setHtml(html);
        document.setTextWidth(ui::screen::width());
        // The image is sized in pixels and painted in points: at a scale of 2, a document 300
        // points wide gets 600 pixels, and the device pixel ratio set below maps one to the other.
        QImage picture((document.size() * ui::screen::scale()).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ui::screen::scale());
        picture.fill(Qt::white);
        QPainter painter(&picture);
        document.drawContents(&painter);
    });
}

void drawFrame()
{
    // Read before the flush, so that a frame finished during the flush itself still ends the wait.
    const int frames = ui::desktop::statistics().frames;
    ui::desktop::flush();
    bench::runUntil([&] { return ui::desktop::statistics().frames > frames; });
}

/// Nobody has prepared the body. The page does not slide, so that the frame shows all of it.
double openingSeconds(VZTNavigationController& navigation, const QString& html)
{
    const auto story = make<VZTItemModel>();
    story->setContentType("story");
    story->setTitle("Narrows Bridge to close for six weekends of cable repairs");
    story->setText(html);
    story->setImages({make<VZTStoryImage>()});
    story->images().front()->setWidth(640);
    story->images().front()->setUrl("");

    // Only building the pager, pushing it, waiting for the first text view and drawing are timed.
    // The story is made before this and the page popped after it.
    const double seconds = bench::mainThreadSecondsOf([&] {
        const auto pager = VZTArticlesPageViewController::pagerForWalkset({{story}, story, "Local"});
        navigation.pushViewController(pager, false);
        bench::runUntil([&] {
            return bool(pager->view()->findView([](ui::View& view) { return dynamic_cast<ui::TextView*>(&view); }));
        });
        // The body may already have been drawn while the loop ran. Marking the view dirty gives
        // drawFrame a new frame to wait for.
        pager->view()->setNeedsDisplay();
        drawFrame();
    });
    navigation.popViewController(false);
    drawFrame();
    return seconds;
}

double articleOpen()
{
    const auto navigation = make<VZTNavigationController>();
    navigation->setViewControllers({make<ui::ViewController>()});
    const auto window = make<ui::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // Gets the window's first frame out of the way, so that the first round does not pay for it.
    drawFrame();

    std::vector<double> opening;
    std::vector<double> bare;
    for (int round = 0; round < kRounds; ++round) {
        opening.push_back(openingSeconds(*navigation, bodyOfRound(round)));
        bare.push_back(bareDocumentSeconds(bodyOfRound(round)));
    }
    window->close();
    return bench::median(opening) / bench::median(bare);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"article-open", 5, articleOpen}});
}
