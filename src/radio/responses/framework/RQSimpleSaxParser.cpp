/*
 * Follows the document along the tree of rules. m_parseStack holds each open element with its rule
 * or null, `begin` runs a rule's actions at the element's start and `finish` those at its end.
 * While a subparser runs, new elements get no rule here.
 */
#include "radio/responses/framework/RQSimpleSaxParser.h"

namespace vzt::radio {

void RQSimpleSaxParser::parserDidStartDocument()
{
    DrovellBaseSaxParser::parserDidStartDocument();
    m_parseStack.clear();
}

void RQSimpleSaxParser::didStartElement(const QString& name, const Attributes& attributes)
{
    DrovellBaseSaxParser::didStartElement(name, attributes);
    const ElementRule* rule = ruleFor(name);
    // Elements without a rule are pushed too, since each end pops one entry.
    m_parseStack.push_back({name, rule});
    if (rule)
        begin(*rule, name, attributes);
}

void RQSimpleSaxParser::didEndElement(const QString& name)
{
    // Has to come first: the subparser must hear the element's end before `finish` stops it.
    DrovellBaseSaxParser::didEndElement(name);
    if (m_parseStack.empty())
        return;
    if (const ElementRule* rule = m_parseStack.back().rule)
        finish(*rule);
    m_parseStack.pop_back();
}

const ElementRule* RQSimpleSaxParser::ruleFor(const QString& name) const
{
    if (subparser())
        return nullptr;
    const ElementRule* parent = m_parseStack.empty() ? &m_document : m_parseStack.back().rule;
    const ElementRule* rule = parent ? parent->ruleForChild(name) : nullptr;
    // Below an element without a rule, only the rules in m_anywhere can match.
    return rule ? rule : m_anywhere.ruleForChild(name);
}

void RQSimpleSaxParser::begin(const ElementRule& rule, const QString& name, const Attributes& attributes)
{
    if (rule.m_onStart)
        rule.m_onStart(attributes);
    if (rule.m_onText)
        m_currentText.emplace();

    auto parser = rule.m_chooseSubparser ? rule.m_chooseSubparser(attributes) : nullptr;
    if (!parser)
        return;
    // The base forwarded this start before the subparser was running, so the element is handed
    // over here.
    startSubparser(parser);
    if (!rule.m_wrapper.isEmpty())
        parser->didStartElement(rule.m_wrapper, {});
    parser->didStartElement(name, attributes);
}

void RQSimpleSaxParser::finish(const ElementRule& rule)
{
    // The subparser's result comes before the text and onEnd, so onEnd can build on both.
    if (rule.m_chooseSubparser && subparser()) {
        if (!rule.m_wrapper.isEmpty())
            subparser()->didEndElement(rule.m_wrapper);
        const auto parser = stopSubparser();
        if (rule.m_subparserDone)
            rule.m_subparserDone(*parser);
    }
    if (rule.m_onText && m_currentText)
        rule.m_onText(*std::exchange(m_currentText, std::nullopt));
    if (rule.m_onEnd)
        rule.m_onEnd();
}

} // namespace vzt::radio
