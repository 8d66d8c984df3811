#pragma once

#include "radio/catalogue/core/Fields.h"

#include <memory>

namespace vzt::radio {

/// Reads the envelope of the service's answers, collects text, and lets another parser read part of a document.
///
/// A parser is a plain object for one answer: make it, call `parseData`, and read its public fields.
class DrovellBaseSaxParser : public xml::Handler {
public:
    DrovellBaseSaxParser() = default;
    DrovellBaseSaxParser(const DrovellBaseSaxParser&) = delete;
    DrovellBaseSaxParser& operator=(const DrovellBaseSaxParser&) = delete;

    /// False for a malformed document. What was read before the fault stays.
    bool parseData(const QByteArray& data);
    bool parseString(const QString& text) { return parseData(text.toUtf8()); }

    /// Overrides call their base first.
    virtual void parserDidStartDocument() { }
    /// Not reached in a malformed document.
    virtual void parserDidEndDocument() { }
    void didStartElement(const QString& name, const Attributes& attributes) override;
    void didEndElement(const QString& name) override;
    void foundCharacters(QStringView text) override;
    void foundCDATA(QStringView text) override;

    /// From the last "Response" element, wherever it stood.
    OptionalText stime, status, code, msg;

protected:
    /// From now on `parser` hears every event first. It is told that its document starts.
    void startSubparser(std::shared_ptr<DrovellBaseSaxParser> parser);
    /// Also hands it the start of its root element, which may be made up.
    void startSubparser(
        std::shared_ptr<DrovellBaseSaxParser> parser, const QString& root, const Attributes& attributes);
    /// Ends its document and answers it. Null when there is none.
    std::shared_ptr<DrovellBaseSaxParser> stopSubparser();
    DrovellBaseSaxParser* subparser() const { return m_subparser.get(); }
    virtual void readEnvelope(const Attributes& attributes);

    /// While it is set, all text is appended to it, that of nested elements too, but no CDATA.
    OptionalText m_currentText;

private:
    std::shared_ptr<DrovellBaseSaxParser> m_subparser;
};

} // namespace vzt::radio
