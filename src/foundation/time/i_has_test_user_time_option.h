/*
 * Lets callers read and change the tester's clock choice through one interface, apart from the
 * clock itself.
 */
#pragma once

#include "foundation/time/test_user_time_option.h"

namespace pev {

class IHasTestUserTimeOption {
  public:
    virtual ~IHasTestUserTimeOption() = default;
    virtual ::pev::TestUserTimeOption TestUserTimeOption() const = 0;
    virtual void SetTestUserTimeOption(::pev::TestUserTimeOption option) = 0;
};

}  // namespace pev
