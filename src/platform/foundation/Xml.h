#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vzt::xml {

/// An element's attributes, in document order.
class Attributes {
public:
    using Entry = std::pair<QString, QString>;

    Attributes() = default;
    Attributes(std::initializer_list<Entry> entries);

    std::optional<QString> find(QAnyStringView name) const;
    /// Empty when absent.
    QString value(QAnyStringView name) const { return find(name).value_or(QString()); }
    bool contains(QAnyStringView name) const { return find(name).has_value(); }
    void set(const QString& name, const QString& value);

    bool isEmpty() const { return m_entries.isEmpty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    friend class Reader;
    QList<Entry> m_entries;
};

/// Hears a document's events. Names keep their prefixes, and one text may come in several pieces.
class Handler {
public:
    virtual ~Handler() = default;

    virtual void didStartElement(const QString& name, const Attributes& attributes) { }
    virtual void didEndElement(const QString& name) { }
    virtual void foundCharacters(QStringView text) { }
    virtual void foundCDATA(QStringView text) { }
};

/// Reads XML as events. Events before a fault are delivered. No entity that a document declares is ever loaded.
class Reader {
public:
    /// Deeper documents are refused, so that no handler's recursion can exhaust the stack.
    static constexpr int kMaximumDepth = 256;

    /// False when the document is malformed or the handler called `abort`.
    bool parse(const QByteArray& document, Handler& handler);
    void abort() { m_aborted = true; }
    const std::optional<Error>& error() const { return m_error; }

private:
    bool m_aborted = false;
    std::optional<Error> m_error;
};

/// A whole document as a tree, for small ones.
struct Element {
    QString name;
    Attributes attributes;
    /// The element's own text and CDATA, joined and untrimmed.
    QString text;
    std::vector<Element> children;

    /// The root, or nothing when the document is malformed.
    static std::optional<Element> parse(const QByteArray& document);

    const Element* child(QAnyStringView childName) const;
    std::vector<const Element*> childrenNamed(QAnyStringView childName) const;
};

} // namespace vzt::xml
