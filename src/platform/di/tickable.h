#pragma once

namespace pev::di {

// The container's per-frame interface: every object bound under it (directly or through
// interfaces and self) is ticked once per frame, in binding order, while its container lives.
class ITickable {
  public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace pev::di
