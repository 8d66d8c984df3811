#pragma once

#include "radio/responses/framework/DrovellBaseSaxParser.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace vzt::radio {

/// What a parser does at one place in a document, with the rules for the places below it.
class ElementRule {
public:
    /// The rule for a path below this place, made if need be. In "a/b|c/*", "b|c" is either name, and "*" any name that
    /// has no rule of its own.
    ElementRule& operator[](const char* path);

    ElementRule& onStart(std::function<void(const Attributes&)> action);
    /// Hears all text within the element, untrimmed, when the element ends.
    ElementRule& onText(std::function<void(const QString&)> action);
    ElementRule& textInto(OptionalText& field);
    ElementRule& onEnd(std::function<void()> action);
    /// For a list whose entries' rules append to `entries`. It starts empty, and goes to `done` only once it is whole.
    template <class List, class Done>
    ElementRule& collect(List& entries, Done done)
    {
        onStart([&entries](const Attributes&) { entries.clear(); });
        return onEnd([&entries, done] { done(std::exchange(entries, {})); });
    }

    /// Has a new parser read the element as its whole document. `done` gets that parser when the element ends.
    template <class Parser>
    ElementRule& readWith(std::function<void(Parser&)> done)
    {
        return readWith<Parser>([](const Attributes&) { return std::make_shared<Parser>(); }, std::move(done));
    }
    /// The same with the parser that `choose` answers. Null skips the element.
    template <class Parser>
    ElementRule& readWith(
        std::function<std::shared_ptr<Parser>(const Attributes&)> choose, std::function<void(Parser&)> done)
    {
        m_chooseSubparser = std::move(choose);
        if (done)
            m_subparserDone = [done](DrovellBaseSaxParser& parser) { done(static_cast<Parser&>(parser)); };
        return *this;
    }
    /// Shows that parser the element inside a made-up root.
    ElementRule& wrappedIn(const QString& root);

private:
    friend class RQSimpleSaxParser;

    ElementRule& childNamed(const QStringList& names);
    const ElementRule* ruleForChild(const QString& name) const;

    QStringList m_names;
    std::vector<std::unique_ptr<ElementRule>> m_children;
    std::function<void(const Attributes&)> m_onStart;
    std::function<void(const QString&)> m_onText;
    std::function<void()> m_onEnd;
    std::function<std::shared_ptr<DrovellBaseSaxParser>(const Attributes&)> m_chooseSubparser;
    std::function<void(DrovellBaseSaxParser&)> m_subparserDone;
    QString m_wrapper;
};

} // namespace vzt::radio
