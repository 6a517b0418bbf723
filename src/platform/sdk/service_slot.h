#pragma once

#include <memory>

namespace pev::sdk {

// The one place a service of this module is found: `I::Instance()` answers the installed
// service, or makes the local stand-in on first use, so the game always has one;
// `I::SetInstance(nullptr)` drops the installed one and goes back to that local one (made
// anew on the next use). An interface derives from ServiceSlot<itself>.
//
// Each service's source defines `MakeDefault()` and instantiates the slot once
// (service_slot_impl.h), so the slot's state lives in this module only, whatever library
// calls it. Instance and SetInstance may be called from any thread; the services themselves
// are main thread only.
template <class I>
class ServiceSlot {
  public:
    static std::shared_ptr<I> Instance();
    static void SetInstance(std::shared_ptr<I> service);
    // Whether a service is installed or was made already (the lazily made one counts).
    static bool HasInstance();

  protected:
    ServiceSlot() = default;
    ~ServiceSlot() = default;

  private:
    // The local stand-in (each service's source).
    static std::shared_ptr<I> MakeDefault();
};

// Drops every installed or lazily made service of this module (the app's end, before the
// network and audio libraries close): later uses make new local ones.
void ReleaseAllServices();

}  // namespace pev::sdk
