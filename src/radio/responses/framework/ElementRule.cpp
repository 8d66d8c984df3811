/*
 * Builds and searches the tree of rules that tells a parser what to do where. Paths are split into
 * steps, and each step finds or makes a child, so that naming a path again returns the same rule.
 */
#include "radio/responses/framework/ElementRule.h"

namespace vzt::radio {

ElementRule& ElementRule::operator[](const char* path)
{
    ElementRule* rule = this;
    for (const QString& step : QString(path).split('/'))
        rule = &rule->childNamed(step.split('|'));
    return *rule;
}

ElementRule& ElementRule::childNamed(const QStringList& names)
{
    for (const auto& child : m_children) {
        // The whole list must match, so "a|b" and "b|a" are two rules, and the one made first is
        // found first.
        if (child->m_names == names)
            return *child;
    }
    // Held by pointer, so references to earlier rules stay valid when the vector grows.
    m_children.push_back(std::make_unique<ElementRule>());
    m_children.back()->m_names = names;
    return *m_children.back();
}

const ElementRule* ElementRule::ruleForChild(const QString& name) const
{
    const ElementRule* anyName = nullptr;
    for (const auto& child : m_children) {
        if (child->m_names.contains(name))
            return child.get();
        // Only remembered, so that an exact name further on still wins.
        if (child->m_names.constFirst() == u"*")
            anyName = child.get();
    }
    return anyName;
}

ElementRule& ElementRule::onStart(std::function<void(const Attributes&)> action)
{
    // There is one slot per event: a second call replaces the first, and `collect` takes up both
    // onStart and onEnd.
    m_onStart = std::move(action);
    return *this;
}

ElementRule& ElementRule::onText(std::function<void(const QString&)> action)
{
    m_onText = std::move(action);
    return *this;
}

ElementRule& ElementRule::textInto(OptionalText& field)
{
    return onText([&field](const QString& text) { field = text; });
}

ElementRule& ElementRule::onEnd(std::function<void()> action)
{
    m_onEnd = std::move(action);
    return *this;
}

ElementRule& ElementRule::wrappedIn(const QString& root)
{
    m_wrapper = root;
    return *this;
}

} // namespace vzt::radio
