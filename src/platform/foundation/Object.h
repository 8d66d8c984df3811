#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vzt {

/// The base of everything with identity: views, controllers, models, requests. Made by `make<T>()`.
///
/// Interfaces (delegates, data sources) do not derive from it. They are held as `std::weak_ptr<Interface>`, and a class
/// that implements one hands itself over with `shared(this)`.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

protected:
    /// Runs once after construction, when overrides and `shared(this)` work. Overrides call their base first.
    virtual void setUp() { }

private:
    friend void finishMaking(Object& object) { object.setUp(); }
};

template <class T, class... Arguments>
std::shared_ptr<T> make(Arguments&&... arguments)
{
    // Unlike make_shared, this frees the object's memory while weak references to it remain.
    std::shared_ptr<T> object(new T(std::forward<Arguments>(arguments)...));
    finishMaking(*object);
    return object;
}

/// A strong reference of the pointer's own type. Null for null, and while the object is constructed or destroyed.
template <class T>
std::shared_ptr<T> shared(T* object)
{
    auto owner = object ? object->weak_from_this().lock() : nullptr;
    return owner ? std::shared_ptr<T>(std::move(owner), object) : nullptr;
}

template <class T>
std::weak_ptr<T> weak(T* object)
{
    return shared(object);
}

/// Wraps a callback that can outlive `owner`. It is skipped once the owner is gone (answering zero, false or nothing),
/// and keeps the owner alive while it runs.
template <class Callback>
auto guarded(const Object* owner, Callback callback)
{
    return [owner = owner->weak_from_this(), callback = std::move(callback)]<class... Arguments>(
               Arguments&&... arguments) mutable -> std::invoke_result_t<Callback&, Arguments...> {
        if (const auto alive = owner.lock())
            return callback(std::forward<Arguments>(arguments)...);
        return std::invoke_result_t<Callback&, Arguments...>();
    };
}

/// The process's one `T`, made on first use and never freed. It is published before its `setUp()` runs, so that may ask
/// for it again. An instance that threads may race for must be complete after its constructor.
template <class T>
T& sharedInstanceOf()
{
    static const auto* const instance = new std::shared_ptr<T>(new T);
    static bool isSetUp = false;
    if (!__atomic_test_and_set(&isSetUp, __ATOMIC_ACQ_REL))
        finishMaking(**instance);
    return **instance;
}

/// An observation that ends when this handle is destroyed, replaced or cancelled.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    void cancel();
    /// Lets the observation go on for the rest of the process.
    void detach() { m_cancel = nullptr; }
    explicit operator bool() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

} // namespace vzt
