/*
 * Checks that edits of the dictionary keep keys, values and order together, and that a property
 * list file and an archive both restore that order. Each edit starts from a fresh a, b, c and is
 * compared with a dictionary built directly in the expected order.
 */
#include "mapping/KPOrderedDictionary.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

std::shared_ptr<KPOrderedDictionary> lettered(const QString& keys)
{
    auto dictionary = make<KPOrderedDictionary>();
    for (const QChar key : keys)
        dictionary->setObject(QString(key.toUpper()), key);
    return dictionary;
}

TEST(OrderedDictionary, EditsKeepKeysAndValuesInStep)
{
    using Edit = void (*)(KPOrderedDictionary&);
    // The target index counts in the list without the moved key: moving 0 to 2 turns abc into bca.
    // Inserting a key that is already present moves it, and a target of 3 in a list of three
    // changes nothing.
    const std::pair<Edit, QString> cases[] = {
        {[](auto& d) { d.setObject("A", "a"); }, "abc"},
        {[](auto& d) { d.insertObject("A", "a", 2); }, "bca"},
        {[](auto& d) { d.insertObject("D", "d", 1); }, "adbc"},
        {[](auto& d) { d.moveFromIndex(0, 2); }, "bca"},
        {[](auto& d) { d.moveFromIndex(2, 0); }, "cab"},
        {[](auto& d) { d.moveFromIndex(0, 3); }, "abc"},
        {[](auto& d) { d.swipeIndex(0, 2); }, "cba"},
        {[](auto& d) { d.removeObjectsInRange(1, 0); }, "abc"},
        {[](auto& d) { d.removeObjectsInRange(0, 2); }, "c"},
        {[](auto& d) { d.removeLastObject(); }, "ab"},
        {[](auto& d) { d.sortUsingFunction(std::greater<QString>()); }, "cba"},
    };
    for (const auto& [edit, keys] : cases) {
        const auto dictionary = lettered("abc");
        edit(*dictionary);
        EXPECT_EQ(dictionary->description(), lettered(keys)->description());
        // The printed form shows order and pairs, while this asks the lookup by key, which must
        // miss only in the case that leaves c.
        EXPECT_EQ(dictionary->objectForKey("a").isValid(), keys.contains('a'));
    }
}

TEST(OrderedDictionary, FilesAndArchivesKeepTheOrder)
{
    const auto dictionary = lettered("ba");
    const QString path = test::home() + "/ordered.plist";
    // A file that does not exist yet reads as an empty dictionary, not as null.
    EXPECT_EQ(KPOrderedDictionary::withContentsOfFile(path)->count(), 0);
    ASSERT_TRUE(dictionary->writeToFile(path));
    EXPECT_EQ(KPOrderedDictionary::withContentsOfFile(path)->description(), "{\n    b = B;\n    a = A;\n}\n");

    const auto classes = ArchiveClasses().add<KPOrderedDictionary>("KPOrderedDictionary");
    const QVariant restored = archive::fromData(archive::toData(archived(dictionary)).value(), classes);
    EXPECT_EQ(KPDescriptionForObject(restored, 1), "    {\n        b = B;\n        a = A;\n    }\n");
}

} // namespace
} // namespace vzt
