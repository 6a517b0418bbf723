#pragma once

#include <stdexcept>

namespace pev::di {

// A resolution or construction the container cannot perform: a missing or ambiguous
// binding, a cycle, unused extra arguments, a disposed container. The message names the
// contract and the chain of types being built when it happened.
class ResolveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pev::di
