#include "platform/foundation/Xml.h"

#include <QXmlStreamReader>

namespace vzt::xml {
namespace {

const QString kErrorDomain = QStringLiteral("NSXMLParserErrorDomain");

class TreeBuilder : public Handler {
public:
    Element takeRoot() { return std::move(m_open.front().children.front()); }

private:
    void didStartElement(const QString& name, const Attributes& attributes) override
    {
        m_open.push_back({name, attributes});
    }

    void didEndElement(const QString&) override
    {
        Element element = std::move(m_open.back());
        m_open.pop_back();
        m_open.back().children.push_back(std::move(element));
    }

    void foundCharacters(QStringView text) override { m_open.back().text += text; }
    void foundCDATA(QStringView text) override { foundCharacters(text); }

    /// The document itself, then the elements whose ends have not come yet.
    std::vector<Element> m_open{Element()};
};

} // namespace

Attributes::Attributes(std::initializer_list<Entry> entries)
    : m_entries(entries)
{
}

std::optional<QString> Attributes::find(QAnyStringView name) const
{
    for (const auto& [key, value] : m_entries) {
        if (key.size() == name.size() && QAnyStringView(key) == name)
            return value;
    }
    return std::nullopt;
}

void Attributes::set(const QString& name, const QString& value)
{
    const auto entry = std::ranges::find(m_entries, name, &Entry::first);
    if (entry == m_entries.end())
        m_entries.append({name, value});
    else
        entry->second = value;
}

bool Reader::parse(const QByteArray& document, Handler& handler)
{
    m_aborted = false;
    m_error.reset();

    QXmlStreamReader stream(document);
    stream.setNamespaceProcessing(false);
    QStringList open;
    while (!stream.atEnd()) {
        switch (stream.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() == kMaximumDepth) {
                stream.raiseError("The document is nested too deeply.");
                break;
            }
            const QXmlStreamAttributes found = stream.attributes();
            Attributes attributes;
            attributes.m_entries.reserve(found.size());
            for (const QXmlStreamAttribute& attribute : found)
                attributes.m_entries.emplace_back(attribute.qualifiedName().toString(), attribute.value().toString());
            handler.didStartElement(open.emplace_back(stream.qualifiedName().toString()), attributes);
            break;
        }
        case QXmlStreamReader::EndElement: handler.didEndElement(open.takeLast()); break;
        case QXmlStreamReader::Characters:
            if (stream.isCDATA())
                handler.foundCDATA(stream.text());
            else
                handler.foundCharacters(stream.text());
            break;
        default: break;
        }
        if (m_aborted)
            stream.raiseError("Reading was stopped.");
    }

    if (stream.hasError())
        m_error = Error{kErrorDomain, stream.error(), stream.errorString()};
    return !m_error;
}

std::optional<Element> Element::parse(const QByteArray& document)
{
    TreeBuilder builder;
    return Reader().parse(document, builder) ? std::optional(builder.takeRoot()) : std::nullopt;
}

const Element* Element::child(QAnyStringView childName) const
{
    const auto found = childrenNamed(childName);
    return found.empty() ? nullptr : found.front();
}

std::vector<const Element*> Element::childrenNamed(QAnyStringView childName) const
{
    std::vector<const Element*> found;
    for (const Element& element : children) {
        if (QAnyStringView(element.name) == childName)
            found.push_back(&element);
    }
    return found;
}

} // namespace vzt::xml
