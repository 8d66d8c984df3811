#include "platform/ui/core/ElementCalls.h"

#include "platform/ui/core/ElementsOnTheBus.h"
#include "tests/platform/ui/core/UntypedElement.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>

#include <QtDBus/private/qdbusmessage_p.h>

#include <gtest/gtest.h>

#include <limits>

namespace vzt::ui {
namespace {

constexpr int kFarPast = std::numeric_limits<int>::max();
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kEditableText = QStringLiteral("org.a11y.atspi.EditableText");
/// What the field holds: a dash beyond ASCII among words.
const QString kHeld = QStringLiteral("tide \u2014 table");

/// A call to an element as the bus delivers it, with the signature of its arguments, which a message made here lacks
/// until it is sent.
QDBusMessage callTo(
    QAccessible::Id element, const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        ":1.7", "/org/a11y/atspi/accessible/" + QString::number(element), interface, method);
    call.setArguments(arguments);
    QString signature;
    for (const QVariant& argument : arguments)
        signature += QString::fromLatin1(QDBusMetaType::typeToSignature(argument.metaType()));
    static_assert(sizeof(QDBusMessage) == sizeof(QDBusMessagePrivate*));
    (*reinterpret_cast<QDBusMessagePrivate**>(&call))->signature = signature;
    return call;
}

/// Answers the call as on the bus with no bridge behind: replies go to a connection that was never made. What the
/// bridge would have answered is then in the call as the bridge would have had it.
bool answerWithoutBridge(const QDBusMessage& call)
{
    return answerAsOnTheBus(call, QDBusConnection("nowhere"), nullptr);
}

class PageElementCalls : public testing::Test {
protected:
    void TearDown() override
    {
        for (const QAccessible::Id element : {field, readOnly})
            QAccessible::deleteAccessibleInterface(element);
    }

    const QAccessible::Id field = test::registerUntypedField(kHeld, true);
    const QAccessible::Id readOnly = test::registerUntypedField(kHeld, false);
};

/// A page's field, whose classes carry no type information, is asked about its text as readers ask: its characters
/// come as code points, the pieces of its text that the bridge answers soundly go to it, and no offset, however far
/// past the text, reaches the field unbounded. All of it passes the sanitizers' type checks.
TEST_F(PageElementCalls, ATextIsAnsweredInCodePointsAndKeptWithinItsEnds)
{
    const auto character = ownAnswerTo(callTo(field, kText, "GetCharacterAtOffset", {5}));
    ASSERT_TRUE(character);
    EXPECT_EQ(character->arguments(), QVariantList{0x2014});
    EXPECT_EQ(ownAnswerTo(callTo(field, kText, "GetCharacterAtOffset", {kFarPast}))->arguments(), QVariantList{0});

    // Pieces by the ends of words, sentences and lines, and boxes of pieces, are answered for our own texts only.
    for (const uint boundary : {0u, 2u, 4u, 6u}) {
        for (const char* method : {"GetTextBeforeOffset", "GetTextAtOffset", "GetTextAfterOffset"})
            EXPECT_FALSE(ownAnswerTo(callTo(field, kText, method, {3, boundary}))) << method << ' ' << boundary;
    }
    const auto ranges = ownAnswerTo(callTo(field, kText, "GetBoundedRanges", {0, 0, 500, 500, 0u, 0u, 0u}));
    ASSERT_TRUE(ranges);
    EXPECT_EQ(ranges->type(), QDBusMessage::ReplyMessage);

    const int length = int(kHeld.size());
    const struct {
        QString interface;
        QString method;
        QVariantList arguments;
        QVariantList bridgeTakes;
    } kept[] = {
        {kText, "GetRangeExtents", {2, kFarPast, 0u}, {2, length, 0u}},
        {kText, "GetRangeExtents", {-4, -1, 0u}, {0, -1, 0u}},
        {kEditableText, "InsertText", {kFarPast, "xy", kFarPast}, {length, "xy", 2}},
        {kEditableText, "DeleteText", {-3, kFarPast}, {0, length}},
        {kEditableText, "CutText", {kFarPast, 1}, {length, 1}},
        {kEditableText, "PasteText", {kFarPast}, {length}},
    };
    for (const auto& [interface, method, arguments, bridgeTakes] : kept) {
        const QDBusMessage call = callTo(field, interface, method, arguments);
        EXPECT_FALSE(answerWithoutBridge(call)) << qPrintable(method);
        EXPECT_EQ(call.arguments(), bridgeTakes) << qPrintable(method);
    }
}

/// A page's text that readers may not edit refuses each edit, and the questions that the stand-in answers itself, or
/// looks at before the bridge does, are asked of it safely.
TEST_F(PageElementCalls, AnElementThatIsNotEditableRefusesEditsAndEveryQuestionPasses)
{
    for (const auto& [method, arguments] : std::initializer_list<std::pair<QString, QVariantList>>{
             {"InsertText", {0, "x", 1}}, {"DeleteText", {0, 2}}, {"SetTextContents", {"x"}}}) {
        const auto answer = ownAnswerTo(callTo(readOnly, kEditableText, method, arguments));
        ASSERT_TRUE(answer) << qPrintable(method);
        EXPECT_EQ(answer->arguments(), QVariantList{false}) << qPrintable(method);
    }

    const std::pair<QString, QString> questions[]
        = {{"org.a11y.atspi.Accessible", "GetState"}, {"org.a11y.atspi.Accessible", "GetInterfaces"},
            {"org.a11y.atspi.Accessible", "GetAttributes"}, {"org.a11y.atspi.Accessible", "GetRelationSet"},
            {"org.a11y.atspi.Table", "GetRowHeader"}, {"org.a11y.atspi.TableCell", "GetRowColumnSpan"},
            {"org.a11y.atspi.Component", "ScrollTo"}, {kText, "ScrollSubstringTo"}, {kText, "GetText"}};
    const std::map<QString, QVariantList> argumentsOf{
        {"GetRowHeader", {0}}, {"ScrollTo", {0u}}, {"ScrollSubstringTo", {0, 2, 0u}}, {"GetText", {0, -1}}};
    for (const QAccessible::Id element : {field, readOnly}) {
        for (const auto& [interface, method] : questions) {
            const auto arguments = argumentsOf.find(method);
            answerWithoutBridge(callTo(
                element, interface, method, arguments == argumentsOf.end() ? QVariantList() : arguments->second));
        }
    }
}

} // namespace
} // namespace vzt::ui
