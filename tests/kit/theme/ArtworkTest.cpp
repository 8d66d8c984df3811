/*
 * Checks that the artwork and fonts which the program refers to by name exist and draw something.
 * Images are rendered and compared with a blank one, while the names in use are gathered by
 * searching the source tree with regular expressions. Fonts are checked by asking Qt which family
 * it really uses, and by comparing drawn letters.
 */
#include "kit/theme/Artwork.h"

#include "kit/theme/Fonts.h"
#include "platform/ui/text/TextLayout.h"
#include "tests/support/ui/TestWindow.h"

#include <QDirIterator>
#include <QFontInfo>

using namespace vzt;

namespace {

// Compares the image with a copy of the same size and format that is filled with transparency.
// Filling detaches the copy, so the image's own pixels are not touched.
bool isBlank(const ui::Image& image)
{
    QImage nothing = image.pixels();
    nothing.fill(Qt::transparent);
    return nothing == image.pixels();
}

/// The first group of every match in the program's sources.
QStringList foundInSources(const QString& pattern)
{
    const QRegularExpression expression(pattern);
    QStringList found;
    for (QDirIterator paths(VZT_SOURCE_DIR, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         paths.hasNext();) {
        QFile file(paths.next());
        // Theme folders are left out. This includes the tests beside this one, whose patterns and
        // made-up names would otherwise be found as well.
        if (paths.filePath().contains("/kit/theme/") || !file.open(QFile::ReadOnly))
            continue;
        for (const auto& match : expression.globalMatch(QString::fromUtf8(file.readAll())))
            found.append(match.captured(1));
    }
    return found;
}

} // namespace

// With VZT_SHOTS set, this also saves every image for a look.
TEST(Artwork, EveryImageShowsSomething)
{
    test::TestWindow window;
    // Any message that Qt prints while an image is drawn becomes a test failure.
    qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { ADD_FAILURE() << text.toStdString(); });
    for (const QString& name : artwork::names()) {
        const auto image = ui::Image::named(name);
        ASSERT_TRUE(image) << name.toStdString();
        EXPECT_EQ(isBlank(image), name == "labelBackground") << name.toStdString();
        if (qEnvironmentVariableIsSet("VZT_SHOTS"))
            image.pixels().save(qEnvironmentVariable("VZT_SHOTS") + "/" + name + ".png");
    }
    qInstallMessageHandler(nullptr);
}

TEST(Artwork, TheSourcesNameOnlyImagesAndFacesThatExist)
{
    // The first pattern takes names passed straight to Image::named, the second any quoted word
    // with one of the known prefixes. A name followed by " +" is skipped, since it is just the
    // beginning of a longer one.
    const QStringList images = foundInSources(R"re(Image::named\("([^"]+)"\))re")
        + foundInSources(R"re("((?:ic|btn|bs|sm|md|lg|blur|vzt_inbox)_\w*[a-zA-Z])"(?! \+))re");
    // A search that found nothing would let the loop below pass without checking a single name.
    ASSERT_FALSE(images.isEmpty());
    for (const QString& name : images)
        EXPECT_TRUE(ui::Image::named(name)) << name.toStdString() << " is missing from ArtworkTable.cpp";
    for (const QString& face : foundInSources(R"re(\bFont(?: \w+)?[({]"([^"]+)")re"))
        EXPECT_TRUE(ui::Font::isRegistered(face)) << face.toStdString() << " is missing from Fonts.cpp";
}

TEST(Fonts, EveryFaceIsInstalled)
{
    for (const char* key : {"VZTFontDefaults", "ProximaNova", "VZTModern"}) {
        for (const QString& face : fonts::vztFontMapForFontKey(key)) {
            EXPECT_TRUE(ui::Font::isRegistered(face)) << face.toStdString();
            // QFontInfo tells the family in use and not the one asked for, so a silent fallback to
            // another font would show here.
            EXPECT_EQ(QFontInfo(ui::Font(face, 12).toQFont()).family(), "Lato");
        }
    }
    EXPECT_EQ(
        QFontInfo(ui::Font::inFamily(fonts::kDyslexicFamily, true, false, 12).toQFont()).family(), "OpenDyslexic");
    EXPECT_EQ(fonts::vztFontNameForFontKey("VZTModern", "SemiBold"), "HelveticaNeue-Bold");
    EXPECT_FALSE(fonts::vztFontOfSize(12, "Unknown"));
}

TEST(Fonts, TheSocialFontDrawsMarksForItsTwoLetters)
{
    const auto picture = [](const QString& text, const ui::Font& font) {
        const ui::TextLayout layout(ui::AttributedString(text, {.font = font}));
        return ui::Image::painted({30, 30}, [&](QPainter& painter) { layout.draw(painter); });
    };
    for (const char* letter : {"A", "B"}) {
        const auto mark = picture(letter, fonts::socialFontOfSize(18));
        EXPECT_FALSE(isBlank(mark));
        // If the social font were not loaded, the letter would probably be drawn as ordinary text.
        // Differing from the system font's letter shows that it is a mark of its own.
        EXPECT_NE(mark.pixels(), picture(letter, ui::Font::system(18)).pixels());
    }
}
