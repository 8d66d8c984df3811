/*
 * Checks the generator of fuzzing inputs by drawing many from fixed seed numbers, so that a run
 * gives the same result each time. The properties are repeatability, the size limit, and the
 * mixing of seeds and words.
 */
#include "tools/fuzz/Mutator.h"

#include <gtest/gtest.h>

namespace vzt::fuzz {
namespace {

constexpr int kInputs = 2000;

// Takes the mutator by value, so drawing inputs does not move the caller's on.
QByteArrayList inputsOf(Mutator mutator, int count = kInputs)
{
    QByteArrayList inputs;
    for (int index = 0; index < count; ++index)
        inputs.append(mutator.next());
    return inputs;
}

TEST(Mutator, RepeatsItselfForOneSeedNumberOnly)
{
    const QByteArrayList seeds = {"<p>one</p>", "{\"a\": [1, 2]}"};
    EXPECT_EQ(inputsOf(Mutator(seeds, {"<b>"}, 7, 100)), inputsOf(Mutator(seeds, {"<b>"}, 7, 100)));
    EXPECT_NE(inputsOf(Mutator(seeds, {"<b>"}, 7, 100)), inputsOf(Mutator(seeds, {"<b>"}, 8, 100)));
}

TEST(Mutator, StaysWithinTheLargestSizeEvenWithoutSeeds)
{
    for (const QByteArrayList& seeds : {QByteArrayList(), QByteArrayList{QByteArray(64, 'x')}}) {
        // One input is changed 2000 times over, so any growth would add up. The second seed
        // already fills the limit of 64.
        Mutator mutator(seeds, {"a long word of the vocabulary"}, 1, 64);
        QByteArray input;
        for (int step = 0; step < kInputs; ++step) {
            mutator.mutate(input);
            ASSERT_LE(input.size(), 64);
        }
    }
}

TEST(Mutator, JoinsSeedsAndPutsInWordsOfTheFormat)
{
    // Each seed holds a single letter, so an input from a's to b's shows that two were joined. The
    // limit of 1000 leaves room for both.
    const QByteArrayList inputs = inputsOf(Mutator({QByteArray(40, 'a'), QByteArray(40, 'b')}, {"<TOKEN>"}, 3, 1000));
    EXPECT_TRUE(std::ranges::any_of(inputs, [](const QByteArray& input) { return input.contains("<TOKEN>"); }));
    EXPECT_TRUE(std::ranges::any_of(
        inputs, [](const QByteArray& input) { return input.startsWith("aaaa") && input.endsWith("bbbb"); }));
    EXPECT_TRUE(std::ranges::any_of(inputs, [](const QByteArray& input) { return input.size() < 40; }));
    EXPECT_TRUE(std::ranges::any_of(inputs, [](const QByteArray& input) { return input.size() > 40; }));
}

} // namespace
} // namespace vzt::fuzz
