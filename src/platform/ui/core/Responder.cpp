/*
 * Keeps one first responder for the whole program, and passes touches up the chain of next
 * responders. Each default touch method calls the same method on the next responder, so a touch
 * climbs until an override keeps it or the chain ends.
 */
#include "platform/ui/core/Responder.h"

#include "platform/ui/core/Stage.h"

#include <QVariant>

namespace vzt::ui {
namespace {

Responder* currentFirstResponder = nullptr;

void passOn(const Responder& from, void (Responder::*hook)(const Touch&), const Touch& touch)
{
    // The hook is called virtually, so the next responder's override runs, and `next` holds that
    // responder until it returns.
    if (const auto next = shared(from.nextResponder()))
        std::invoke(hook, *next, touch);
}

} // namespace

Responder::~Responder()
{
    // The pointer owns nothing, so it must be cleared here or it would dangle.
    if (isFirstResponder())
        currentFirstResponder = nullptr;
}

Responder* Responder::firstResponder()
{
    return currentFirstResponder;
}

bool Responder::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // A former responder that refuses leaves everything as it was. One that agrees by the default
    // method has already cleared the pointer and told the stage, which therefore hears of two
    // changes.
    if (const auto former = shared(currentFirstResponder); former && !former->resignFirstResponder())
        return false;
    currentFirstResponder = this;
    stage::firstResponderChanged();
    return true;
}

bool Responder::resignFirstResponder()
{
    if (!isFirstResponder())
        return false;
    currentFirstResponder = nullptr;
    stage::firstResponderChanged();
    return true;
}

void Responder::touchesBegan(const Touch& touch)
{
    passOn(*this, &Responder::touchesBegan, touch);
}

void Responder::touchesMoved(const Touch& touch)
{
    passOn(*this, &Responder::touchesMoved, touch);
}

void Responder::touchesEnded(const Touch& touch)
{
    passOn(*this, &Responder::touchesEnded, touch);
}

void Responder::touchesCancelled(const Touch& touch)
{
    passOn(*this, &Responder::touchesCancelled, touch);
}

QVariant Responder::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return {};
}

} // namespace vzt::ui
