/*
 * Builds nested maps from the parser's events with a stack of open elements. A start tag pushes a
 * map with the attributes, and an end tag pops it and files it, or its text, under its name in the
 * map below.
 */
#include "content/access/FENRIKXML.h"

#include "platform/foundation/Files.h"

namespace vzt {

namespace {

// The first child is stored as a map, the second turns the entry into a list of two, and later
// ones are appended.
void appendChild(QVariantMap& parent, const QString& name, const QVariantMap& child)
{
    QVariant earlier = parent.take(name);
    if (!earlier.isValid()) {
        parent.insert(name, child);
        return;
    }
    QVariantList siblings = earlier.typeId() == QMetaType::QVariantList ? earlier.toList() : QVariantList{earlier};
    // Leaves the list unshared, so that appending does not copy it.
    earlier.clear();
    siblings.append(child);
    parent.insert(name, siblings);
}

} // namespace

QVariant FENRIKXML::propertyListForXMLData(const QByteArray& data)
{
    FENRIKXML document;
    if (data.isEmpty() || !data.isValidUtf8() || !xml::Reader().parse(data, document))
        return {};
    return document.root();
}

QVariant FENRIKXML::propertyListForXMLFile(const QString& path)
{
    return propertyListForXMLData(files::read(path).value_or(QByteArray()));
}

void FENRIKXML::didStartElement(const QString&, const xml::Attributes& attributes)
{
    QVariantMap& element = m_stack.emplace_back();
    for (const auto& [name, value] : attributes)
        element.insert(name, value);
}

void FENRIKXML::didEndElement(const QString& name)
{
    // One buffer serves all elements and is emptied at each end tag. Trimming makes indentation
    // count as no text, so a parent element still becomes a dictionary.
    const QString text = std::exchange(m_text, {}).trimmed();
    const QVariantMap element = std::move(m_stack.back());
    m_stack.pop_back();

    if (!text.isEmpty())
        m_stack.back().insert(name, text);
    else if (!element.isEmpty())
        appendChild(m_stack.back(), name, element);
}

QVariant FENRIKXML::root() const
{
    // The bottom map is never popped and receives the document element. If that held only text,
    // the entry is a string and the result is invalid.
    const QVariantMap& holder = m_stack.front();
    return !holder.isEmpty() && holder.first().typeId() == QMetaType::QVariantMap ? holder.first() : QVariant();
}

} // namespace vzt
