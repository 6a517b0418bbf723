#pragma once

namespace pev::di {

// The standard disposable interface. A container disposes every object bound under it
// (directly or through interfaces and self) when the container ends.
class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace pev::di
