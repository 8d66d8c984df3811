#include "tests/journeys/HeardAloud.h"

// What a reader hears as they act by keys alone: the cards of a carousel and the photos of a slide show as the arrows
// reach them, and what a press did.

namespace vzt {
namespace {

namespace news = newsroom::news;

class ActionsHeard : public test::HeardAloud { };

/// Whether one utterance was all of `text`, and if not, what was said.
testing::AssertionResult heardWhole(const QStringList& said, const QString& text)
{
    if (said.contains(text))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not one of '"
                                       << said.join("' '").toStdString() << "'";
}

/// A card of the top stories' carousel as the reader hears it: its headline and its age, then its place.
QStringList card(const QString& headline, const QString& age, int place)
{
    return {headline + ' ' + age + " push button.", QString("%1 of 5.").arg(place)};
}

TEST_F(ActionsHeard, ACarouselsCardsAndAGallerysPhotosAreReachedByKeys)
{
    if (!isApplication())
        return runOnDesktop();
    openOnDesktop();
    const QString second = "Marrow Creek falls back after two days of heavy rain";
    const QString third = "Walk the reopened valley trail with a ranger";
    const QString gallery = news::kGallery.headline;
    const auto heardCard = [&](const QStringList& said, const QStringList& card) {
        EXPECT_TRUE(heardWhole(said, card[0]));
        EXPECT_TRUE(heardWhole(said, card[1]));
    };

    heardCard(tabTo(news::kLeadStory.headline), card(news::kLeadStory.headline, "24m ago", 1));
    // The arrows go from card to card, and the section stays.
    heardCard(afterPressing("Right", second), card(second, "12m ago", 2));
    heardCard(afterPressing("Right", third), card(third, "1h, 10m ago", 3));
    heardCard(afterPressing("Right", gallery), card(gallery, "2h ago", 4));
    heardCard(afterPressing("Left", third), card(third, "1h, 10m ago", 3));
    // Tab goes on through the cards that are not yet in sight.
    heardCard(afterPressing("Tab", gallery), card(gallery, "2h ago", 4));
    EXPECT_EQ(focused(), gallery + " 2h ago");

    // The gallery opens on its first photo, and the arrows tell each photo's caption.
    const QString firstPhoto = "Harrow Ridge, seen from the common. VZT News";
    const QStringList opened = afterPressing("Return", firstPhoto);
    EXPECT_TRUE(heardWhole(opened, firstPhoto + " push button."));
    EXPECT_TRUE(heardWhole(opened, "1 of 8."));
    const QString secondPhoto = "The high valley trail climbs towards Cold Pass. VZT News";
    EXPECT_TRUE(heardWhole(afterPressing("Right", secondPhoto), secondPhoto));
    EXPECT_TRUE(heardWhole(afterPressing("Left", firstPhoto), firstPhoto));
}

} // namespace
} // namespace vzt
