#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/di/type_name.h"

namespace pev::di {

// Extra constructor (or injection-method) arguments supplied by an installer or by
// Instantiate. A parameter takes the first unused argument of exactly its type, so
// arguments of the same type fill same-typed parameters in the order given. Texts given
// as literals count as std::string.
class ExtraArgs {
  public:
    ExtraArgs() = default;

    template <class... A>
    static ExtraArgs Of(A&&... args) {
        ExtraArgs extras;
        (extras.Add(std::forward<A>(args)), ...);
        return extras;
    }

    template <class A>
    void Add(A&& arg) {
        using V = std::decay_t<A>;
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*> ||
                      std::is_same_v<V, std::string_view>) {
            Push<std::string>(std::string(arg));
        } else {
            Push<V>(std::forward<A>(arg));
        }
    }

    template <class V>
    std::optional<V> Take() {
        for (auto& arg : args_) {
            if (!arg.used && arg.type == std::type_index(typeid(V))) {
                arg.used = true;
                return std::move(*std::any_cast<V>(&arg.value));
            }
        }
        return std::nullopt;
    }

    bool Empty() const { return args_.empty(); }

    std::vector<std::string> UnusedTypeNames() const {
        std::vector<std::string> names;
        for (const auto& arg : args_) {
            if (!arg.used) names.push_back(*arg.name);
        }
        return names;
    }

  private:
    struct Arg {
        std::any value;
        std::type_index type;
        const std::string* name;
        bool used;
    };

    template <class V, class A>
    void Push(A&& arg) {
        args_.push_back(Arg{std::any(V(std::forward<A>(arg))), std::type_index(typeid(V)),
                            &TypeName<V>(), false});
    }

    std::vector<Arg> args_;
};

}  // namespace pev::di
