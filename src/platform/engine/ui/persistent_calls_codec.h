#pragma once

#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/ui/persistent_call.h"

namespace pev::engine {

// A listener list is written as a plain list of calls, wherever it sits (a button's click, a
// game type's data-bound event).
template <>
struct FieldCodec<PersistentCalls> {
    static void Read(const Json& j, PersistentCalls& v, ReadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Read(j, v.calls, ctx);
    }
    static void Copy(const PersistentCalls& s, PersistentCalls& d, CloneContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Copy(s.calls, d.calls, ctx);
    }
};

}  // namespace pev::engine
