#pragma once

#include "platform/foundation/Xml.h"

#include <QVariantMap>

#include <vector>

namespace vzt {

/// Reads XML into nested dictionaries, lists and texts.
///
/// An element with text becomes that text, and of several such siblings the last wins. Any other becomes a dictionary
/// of its attributes and children, and several siblings a list. An empty element is left out.
class FENRIKXML : private xml::Handler {
public:
    /// The contents of the document element. Invalid when the document is malformed, not UTF-8, empty or only text.
    static QVariant propertyListForXMLData(const QByteArray& data);
    static QVariant propertyListForXMLFile(const QString& path);

private:
    void didStartElement(const QString& name, const xml::Attributes& attributes) override;
    void didEndElement(const QString& name) override;
    void foundCharacters(QStringView text) override { m_text += text; }
    void foundCDATA(QStringView text) override { m_text += text; }

    QVariant root() const;

    /// The open elements, above a dictionary that receives the document element.
    std::vector<QVariantMap> m_stack = std::vector<QVariantMap>(1);
    QString m_text;
};

} // namespace vzt
