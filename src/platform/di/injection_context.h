#pragma once

#include <string>
#include <typeindex>

namespace pev::di {

class Container;

// What a factory or a creation callback learns about the lookup it serves: the container
// doing the work (use it to resolve or instantiate), the contract and id asked for, and
// the type whose construction asked (void at the root of a lookup).
class InjectionContext {
  public:
    InjectionContext(di::Container& container, std::type_index contract, const std::string* id,
                     bool optional, std::type_index objectType)
        : container_(&container),
          contract_(contract),
          id_(id),
          optional_(optional),
          objectType_(objectType) {}

    di::Container& Container() const { return *container_; }
    std::type_index ContractType() const { return contract_; }
    // The id of the lookup, or null for a lookup without id.
    const std::string* Id() const { return id_; }
    bool IsOptional() const { return optional_; }
    std::type_index ObjectType() const { return objectType_; }

  private:
    di::Container* container_;
    std::type_index contract_;
    const std::string* id_;
    bool optional_;
    std::type_index objectType_;
};

}  // namespace pev::di
