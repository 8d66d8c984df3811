#include "platform/ui/core/ElementCalls.h"

#include "platform/ui/core/ReadableText.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QHash>
#include <QWindow>

#include <algorithm>

namespace vzt::ui {
namespace {

const QString kAtSpi = QStringLiteral("org.a11y.atspi.");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kElementsPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

/// An interface as readers call it: each method with the signature of what it takes, and its properties, of which
/// those that readers may set say so.
struct Interface {
    QHash<QString, QString> methods;
    QHash<QString, bool> properties;
};

/// Every method and property that the elements' interfaces have on the desktop's bus. A call to any other goes no
/// further.
const QHash<QString, Interface>& interfaces()
{
    static const auto* known = new QHash<QString, Interface>{
        {"org.a11y.atspi.Accessible",
            {{{"GetChildAtIndex", "i"}, {"GetChildren", ""}, {"GetIndexInParent", ""}, {"GetRelationSet", ""},
                 {"GetRole", ""}, {"GetRoleName", ""}, {"GetLocalizedRoleName", ""}, {"GetState", ""},
                 {"GetAttributes", ""}, {"GetApplication", ""}, {"GetInterfaces", ""}},
                {{"Name", false}, {"Description", false}, {"Parent", false}, {"ChildCount", false}, {"Locale", false},
                    {"AccessibleId", false}, {"HelpText", false}}}},
        {"org.a11y.atspi.Application",
            {{{"GetLocale", "u"}, {"GetApplicationBusAddress", ""}},
                {{"ToolkitName", false}, {"Version", false}, {"AtspiVersion", false}, {"Id", true}}}},
        {"org.a11y.atspi.Component",
            {{{"Contains", "iiu"}, {"GetAccessibleAtPoint", "iiu"}, {"GetExtents", "u"}, {"GetPosition", "u"},
                 {"GetSize", ""}, {"GetLayer", ""}, {"GetMDIZOrder", ""}, {"GrabFocus", ""}, {"GetAlpha", ""},
                 {"SetExtents", "iiiiu"}, {"SetPosition", "iiu"}, {"SetSize", "ii"}, {"ScrollTo", "u"},
                 {"ScrollToPoint", "uii"}},
                {}}},
        {"org.a11y.atspi.Text",
            {{{"GetStringAtOffset", "iu"}, {"GetText", "ii"}, {"SetCaretOffset", "i"}, {"GetTextBeforeOffset", "iu"},
                 {"GetTextAtOffset", "iu"}, {"GetTextAfterOffset", "iu"}, {"GetCharacterAtOffset", "i"},
                 {"GetAttributeValue", "is"}, {"GetAttributes", "i"}, {"GetDefaultAttributes", ""},
                 {"GetCharacterExtents", "iu"}, {"GetOffsetAtPoint", "iiu"}, {"GetNSelections", ""},
                 {"GetSelection", "i"}, {"AddSelection", "ii"}, {"RemoveSelection", "i"}, {"SetSelection", "iii"},
                 {"GetRangeExtents", "iiu"}, {"GetBoundedRanges", "iiiiuuu"}, {"GetAttributeRun", "ib"},
                 {"GetDefaultAttributeSet", ""}, {"ScrollSubstringTo", "iiu"}, {"ScrollSubstringToPoint", "iiuii"}},
                {{"CharacterCount", false}, {"CaretOffset", false}}}},
        {"org.a11y.atspi.EditableText",
            {{{"SetTextContents", "s"}, {"InsertText", "isi"}, {"CopyText", "ii"}, {"CutText", "ii"},
                 {"DeleteText", "ii"}, {"PasteText", "i"}},
                {}}},
        {"org.a11y.atspi.Action",
            {{{"GetDescription", "i"}, {"GetName", "i"}, {"GetLocalizedName", "i"}, {"GetKeyBinding", "i"},
                 {"GetActions", ""}, {"DoAction", "i"}},
                {{"NActions", false}}}},
        {"org.a11y.atspi.Value",
            {{},
                {{"MinimumValue", false}, {"MaximumValue", false}, {"MinimumIncrement", false}, {"CurrentValue", true},
                    {"Text", false}}}},
        {"org.a11y.atspi.Image",
            {{{"GetImageExtents", "u"}, {"GetImagePosition", "u"}, {"GetImageSize", ""}},
                {{"ImageDescription", false}, {"ImageLocale", false}}}},
        {"org.a11y.atspi.Selection",
            {{{"GetSelectedChild", "i"}, {"SelectChild", "i"}, {"DeselectSelectedChild", "i"}, {"IsChildSelected", "i"},
                 {"SelectAll", ""}, {"ClearSelection", ""}, {"DeselectChild", "i"}},
                {{"NSelectedChildren", false}}}},
        {"org.a11y.atspi.Table",
            {{{"GetAccessibleAt", "ii"}, {"GetIndexAt", "ii"}, {"GetRowAtIndex", "i"}, {"GetColumnAtIndex", "i"},
                 {"GetRowDescription", "i"}, {"GetColumnDescription", "i"}, {"GetRowExtentAt", "ii"},
                 {"GetColumnExtentAt", "ii"}, {"GetRowHeader", "i"}, {"GetColumnHeader", "i"}, {"GetSelectedRows", ""},
                 {"GetSelectedColumns", ""}, {"IsRowSelected", "i"}, {"IsColumnSelected", "i"}, {"IsSelected", "ii"},
                 {"AddRowSelection", "i"}, {"AddColumnSelection", "i"}, {"RemoveRowSelection", "i"},
                 {"RemoveColumnSelection", "i"}, {"GetRowColumnExtentsAtIndex", "i"}},
                {{"NRows", false}, {"NColumns", false}, {"Caption", false}, {"Summary", false},
                    {"NSelectedRows", false}, {"NSelectedColumns", false}}}},
        {"org.a11y.atspi.TableCell",
            {{{"GetRowColumnSpan", ""}, {"GetRowHeaderCells", ""}, {"GetColumnHeaderCells", ""}},
                {{"ColumnSpan", false}, {"Position", false}, {"RowSpan", false}, {"Table", false}}}},
        {"org.a11y.atspi.Hyperlink",
            {{{"GetObject", "i"}, {"GetURI", "i"}, {"IsValid", ""}},
                {{"NAnchors", false}, {"StartIndex", false}, {"EndIndex", false}}}},
        {"org.a11y.atspi.Hypertext", {{{"GetNLinks", ""}, {"GetLink", "i"}, {"GetLinkIndex", "i"}}, {}}},
        {"org.a11y.atspi.Document",
            {{{"GetLocale", ""}, {"GetAttributeValue", "s"}, {"GetAttributes", ""}},
                {{"CurrentPageNumber", false}, {"PageCount", false}}}},
        {"org.freedesktop.DBus.Introspectable", {{{"Introspect", ""}}, {}}},
        {"org.freedesktop.DBus.Peer", {{{"Ping", ""}, {"GetMachineId", ""}}, {}}},
        {kProperties, {{{"Get", "ss"}, {"Set", "ssv"}, {"GetAll", "s"}}, {}}},
    };
    return *known;
}

QDBusMessage refusal(const QDBusMessage& call, QDBusError::ErrorType error, const QString& why)
{
    return call.createErrorReply(error, why);
}

/// A property is asked for by its interface's name and its own, each of which must be one that readers know.
std::optional<QDBusMessage> refusalOfProperty(const QDBusMessage& call)
{
    const QVariantList arguments = call.arguments();
    const QString interface = arguments.value(0).toString();
    const auto found = interfaces().constFind(interface);
    if (found == interfaces().cend() || interface == kProperties)
        return refusal(call, QDBusError::UnknownInterface, "No interface " + interface);
    // The bridge reads each property by itself; all of them at once it cannot answer.
    if (call.member() == "GetAll")
        return refusal(call, QDBusError::NotSupported, "Properties are read one at a time");
    const QString name = arguments.value(1).toString();
    const auto property = found->properties.constFind(name);
    if (property == found->properties.cend())
        return refusal(call, QDBusError::UnknownProperty, "No property " + name + " on " + interface);
    if (call.member() == "Set" && !*property)
        return refusal(call, QDBusError::PropertyReadOnly, name + " is read only");
    return std::nullopt;
}

/// The desktop's numbers for where a box is measured from, and which characters a box's sides cut off.
enum class Coordinates : uint { Screen = 0, Window = 1, Parent = 2 };
enum class Clip : uint { None = 0, Min = 1, Max = 2, Both = 3 };

/// One piece of a text within a box, as readers take it: its offsets in characters, its text, and a value that our
/// texts leave empty.
struct BoundedRange {
    int start = 0;
    int end = 0;
    QString text;
};

QDBusArgument& operator<<(QDBusArgument& argument, const BoundedRange& range)
{
    argument.beginStructure();
    argument << range.start << range.end << range.text << QDBusVariant(QString());
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BoundedRange& range)
{
    QDBusVariant value;
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> value;
    argument.endStructure();
    return argument;
}

/// Whether a character's box counts as within the span of one side, as the clip of that side says: clipped on
/// a side it must not cross the span's edge there; unclipped it need only reach into the span.
bool withinSpan(int first, int last, int spanFirst, int spanLast, Clip clip)
{
    if (last < spanFirst || first > spanLast)
        return false;
    const bool clipsMin = clip == Clip::Min || clip == Clip::Both;
    const bool clipsMax = clip == Clip::Max || clip == Clip::Both;
    return !(clipsMin && first < spanFirst) && !(clipsMax && last > spanLast);
}

// Every function below that is handed an element asks it directly, never through the header's typed helpers, and is
// left out of the sanitizers' type checks: the element may be a page's, whose classes carry no type information to
// check a call against, and an inlined helper would be checked apart from its caller.

/// The element's text, when it has one.
[[gnu::no_sanitize("vptr")]] QAccessibleTextInterface* textOf(QAccessibleInterface& element)
{
    return static_cast<QAccessibleTextInterface*>(element.interface_cast(QAccessible::TextInterface));
}

[[gnu::no_sanitize("vptr")]] QDBusMessage boundedRanges(const QDBusMessage& call, QAccessibleInterface& element)
{
    static const bool registered = [] {
        qDBusRegisterMetaType<BoundedRange>();
        qDBusRegisterMetaType<QList<BoundedRange>>();
        return true;
    }();
    (void)registered;
    const QVariantList arguments = call.arguments();
    const int left = arguments[0].toInt();
    const int top = arguments[1].toInt();
    // Sides far past the screen stay where the screen ends rather than wrapping round.
    const auto side = [](int from, int length) {
        return int(std::clamp(qint64(from) + std::max(length, 0) - 1, qint64(INT_MIN), qint64(INT_MAX)));
    };
    const int right = side(left, arguments[2].toInt());
    const int bottom = side(top, arguments[3].toInt());
    const auto coordinates = Coordinates(arguments[4].toUInt());
    const auto xClip = Clip(std::min(arguments[5].toUInt(), uint(Clip::Both)));
    const auto yClip = Clip(std::min(arguments[6].toUInt(), uint(Clip::Both)));

    QList<BoundedRange> ranges;
    const auto* text = ReadableText::of(textOf(element));
    if (text && arguments[2].toInt() > 0 && arguments[3].toInt() > 0) {
        const QPoint origin = coordinates == Coordinates::Screen || !element.window()
            ? QPoint()
            : element.window()->mapToGlobal(QPoint());
        const std::vector<QRect> boxes = text->characterBoxesOnDesktop();
        for (int offset = 0; offset < int(boxes.size()); ++offset) {
            const QRect character = boxes[size_t(offset)].translated(-origin);
            const bool inside = !character.isEmpty()
                && withinSpan(character.left(), character.right(), left, right, xClip)
                && withinSpan(character.top(), character.bottom(), top, bottom, yClip);
            if (!inside)
                continue;
            if (!ranges.isEmpty() && ranges.back().end == offset)
                ranges.back().end = offset + 1;
            else
                ranges.append({offset, offset + 1, {}});
        }
        for (BoundedRange& range : ranges)
            range.text = text->text(range.start, range.end);
    }
    return call.createReply(QVariant::fromValue(ranges));
}

/// A character as a number is its code point, or 0 where there is none.
[[gnu::no_sanitize("vptr")]] QDBusMessage characterAt(const QDBusMessage& call, QAccessibleInterface& element)
{
    const int offset = call.arguments()[0].toInt();
    QAccessibleTextInterface* text = textOf(element);
    const int count = text ? text->characterCount() : 0;
    const QList<uint> character
        = offset >= 0 && offset < count ? text->text(offset, offset + 1).toUcs4() : QList<uint>();
    return call.createReply(int(character.value(0)));
}

QDBusMessage notEdited(const QDBusMessage& call)
{
    return call.createReply(call.member() == "CopyText" ? QVariantList() : QVariantList{false});
}

/// A piece of text by the end of a word, a sentence or a line, which the bridge would answer as by its start; unset
/// for every other boundary.
[[gnu::no_sanitize("vptr")]] std::optional<QDBusMessage> pieceByEnds(
    const QDBusMessage& call, QAccessibleInterface& element)
{
    // The desktop's numbers for the boundaries that end pieces.
    static const QHash<uint, ReadableText::Ends> kEnds
        = {{2, ReadableText::Ends::Word}, {4, ReadableText::Ends::Sentence}, {6, ReadableText::Ends::Line}};
    const auto* text = ReadableText::of(textOf(element));
    const auto ends = kEnds.constFind(call.arguments()[1].toUInt());
    if (!text || ends == kEnds.cend())
        return std::nullopt;
    const int offset = call.arguments()[0].toInt();
    int start = -1;
    int end = -1;
    QString piece;
    if (call.member() == "GetTextBeforeOffset")
        piece = text->textBeforeOffset(offset, *ends, &start, &end);
    else if (call.member() == "GetTextAtOffset")
        piece = text->textAtOffset(offset, *ends, &start, &end);
    else
        piece = text->textAfterOffset(offset, *ends, &start, &end);
    return call.createReply(QVariantList{piece, start, end});
}

/// An element that readers may edit, with each offset of an edit kept within its text, so that no number, however far
/// past the text's end, makes the toolkit fill the gap.
[[gnu::no_sanitize("vptr")]] std::optional<QDBusMessage> editOf(const QDBusMessage& call, QAccessibleInterface& element)
{
    QAccessibleTextInterface* text = textOf(element);
    if (!element.interface_cast(QAccessible::EditableTextInterface) || !text || !element.state().editable
        || element.state().readOnly)
        return notEdited(call);
    const int count = text->characterCount();
    QVariantList arguments = call.arguments();
    const auto within = [&](int index) { arguments[index] = std::clamp(arguments[index].toInt(), 0, count); };
    const QString& method = call.member();
    if (method == "InsertText") {
        within(0);
        // The bridge cuts or pads what is inserted to the length given.
        const int inserted = int(arguments[1].toString().size());
        arguments[2] = std::clamp(arguments[2].toInt(), 0, inserted);
    } else if (method == "CopyText" || method == "CutText" || method == "DeleteText") {
        within(0);
        within(1);
    } else if (method == "PasteText") {
        within(0);
    }
    // The message is shared with the one that the bridge answers, so its reply still goes to the reader who asked.
    QDBusMessage(call).setArguments(arguments);
    return std::nullopt;
}

} // namespace

// The element may be a page's, whose classes carry no type information for the sanitizer to check a call against.
[[gnu::no_sanitize("vptr")]] QAccessibleInterface* elementOf(const QDBusMessage& call)
{
    if (!call.path().startsWith(kElementsPrefix))
        return nullptr;
    bool isId = false;
    const QAccessible::Id id = call.path().mid(kElementsPrefix.size()).toUInt(&isId);
    QAccessibleInterface* element = isId ? QAccessible::accessibleInterface(id) : nullptr;
    return element && element->isValid() ? element : nullptr;
}

std::optional<QDBusMessage> refusalOf(const QDBusMessage& call)
{
    if (call.type() != QDBusMessage::MethodCallMessage)
        return std::nullopt;
    const auto found = interfaces().constFind(call.interface());
    if (found == interfaces().cend())
        return refusal(call, QDBusError::UnknownInterface, "No interface " + call.interface());
    const auto method = found->methods.constFind(call.member());
    if (method == found->methods.cend())
        return refusal(call, QDBusError::UnknownMethod, "No method " + call.member() + " on " + call.interface());
    if (call.signature() != *method) {
        return refusal(
            call, QDBusError::InvalidArgs, call.member() + " takes (" + *method + "), not (" + call.signature() + ")");
    }
    return call.interface() == kProperties ? refusalOfProperty(call) : std::nullopt;
}

[[gnu::no_sanitize("vptr")]] std::optional<QDBusMessage> ownAnswerTo(const QDBusMessage& call)
{
    const bool isText = call.interface() == kAtSpi + "Text";
    const bool isEdit = call.interface() == kAtSpi + "EditableText";
    if (call.type() != QDBusMessage::MethodCallMessage || (!isText && !isEdit) || refusalOf(call))
        return std::nullopt;
    QAccessibleInterface* element = elementOf(call);
    // Neither the application nor an element that has gone can be edited.
    if (isEdit)
        return element ? editOf(call, *element) : notEdited(call);
    if (!element)
        return std::nullopt;
    if (call.member() == "GetBoundedRanges")
        return boundedRanges(call, *element);
    if (call.member() == "GetCharacterAtOffset")
        return characterAt(call, *element);
    if (call.member().startsWith("GetText") && call.member().endsWith("Offset"))
        return pieceByEnds(call, *element);
    return std::nullopt;
}

} // namespace vzt::ui
