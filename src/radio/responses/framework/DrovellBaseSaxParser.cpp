/*
 * Passes the reader's events down a chain of parsers. Each parser first forwards an event to its
 * subparser, if it has one, and then handles it itself, so text and "Response" attributes can
 * reach several levels at once. A derived class starts and stops the subparser around the elements
 * it hands over.
 */
#include "radio/responses/framework/DrovellBaseSaxParser.h"

namespace vzt::radio {

bool DrovellBaseSaxParser::parseData(const QByteArray& data)
{
    // An earlier document may have broken off in the middle of something.
    m_subparser.reset();
    m_currentText.reset();

    parserDidStartDocument();
    if (!xml::Reader().parse(data, *this))
        return false;
    parserDidEndDocument();
    return true;
}

void DrovellBaseSaxParser::didStartElement(const QString& name, const Attributes& attributes)
{
    if (m_subparser)
        m_subparser->didStartElement(name, attributes);
    if (name == u"Response")
        readEnvelope(attributes);
}

void DrovellBaseSaxParser::readEnvelope(const Attributes& attributes)
{
    readAll(attributes, {{"stime", stime}, {"status", status}, {"code", code}, {"msg", msg}});
}

void DrovellBaseSaxParser::didEndElement(const QString& name)
{
    if (m_subparser)
        m_subparser->didEndElement(name);
}

void DrovellBaseSaxParser::foundCharacters(QStringView text)
{
    if (m_subparser)
        m_subparser->foundCharacters(text);
    if (m_currentText)
        m_currentText->append(text);
}

void DrovellBaseSaxParser::foundCDATA(QStringView text)
{
    if (m_subparser)
        m_subparser->foundCDATA(text);
}

void DrovellBaseSaxParser::startSubparser(std::shared_ptr<DrovellBaseSaxParser> parser)
{
    // `parser` must not be null. A subparser that is still running is dropped without being told
    // of the end of its document.
    m_subparser = std::move(parser);
    m_subparser->parserDidStartDocument();
}

void DrovellBaseSaxParser::startSubparser(
    std::shared_ptr<DrovellBaseSaxParser> parser, const QString& root, const Attributes& attributes)
{
    startSubparser(std::move(parser));
    m_subparser->didStartElement(root, attributes);
}

std::shared_ptr<DrovellBaseSaxParser> DrovellBaseSaxParser::stopSubparser()
{
    // Told before it is handed back, so that its results are complete.
    if (m_subparser)
        m_subparser->parserDidEndDocument();
    return std::exchange(m_subparser, nullptr);
}

} // namespace vzt::radio
