#pragma once

#include "radio/responses/framework/ElementRule.h"

namespace vzt::radio {

/// A parser that is a table of paths and actions, set up in its constructor. Elements without a rule are skipped.
///
///     at("Response/nowplaying/station").onStart([this](const Attributes& station) { ... });
class RQSimpleSaxParser : public DrovellBaseSaxParser {
public:
    void parserDidStartDocument() override;
    void didStartElement(const QString& name, const Attributes& attributes) override;
    void didEndElement(const QString& name) override;

protected:
    /// The rule for a path from the document's root.
    ElementRule& at(const char* path) { return m_document[path]; }
    /// The rule for a name at any depth.
    ElementRule& anywhere(const char* name) { return m_anywhere[name]; }
    /// The name of the element that an action is running for.
    const QString& currentElement() const { return m_parseStack.back().name; }

private:
    struct OpenElement {
        QString name;
        const ElementRule* rule = nullptr;
    };

    const ElementRule* ruleFor(const QString& name) const;
    void begin(const ElementRule& rule, const QString& name, const Attributes& attributes);
    void finish(const ElementRule& rule);

    ElementRule m_document;
    ElementRule m_anywhere;
    std::vector<OpenElement> m_parseStack;
};

} // namespace vzt::radio
