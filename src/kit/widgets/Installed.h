#pragma once

#include <memory>

namespace vzt {

/// Holds what start-up installed behind an interface to a higher layer. Until then the interface's own, idle
/// operations stand in.
template <class Interface>
class Installed {
public:
    static Interface& get() { return *holder(); }
    static void set(std::shared_ptr<Interface> value) { holder() = value ? value : std::make_shared<Interface>(); }

private:
    static std::shared_ptr<Interface>& holder()
    {
        // Never destroyed, because screens still ask while the process ends.
        static auto* const value = new std::shared_ptr<Interface>(std::make_shared<Interface>());
        return *value;
    }
};

} // namespace vzt
