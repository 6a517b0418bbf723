#pragma once

#include <string>
#include <utility>

#include "platform/engine/serialization.h"

namespace pev::engine {

// A serialised field read and copied through a getter and a setter, for components whose
// setters keep other state in step (an image's fill, a slider's handle). The value is read
// from the document into a copy of the current value, then set.
template <class T, class V, class G, class S>
FieldInfo AccessorField(std::string name, G get, S set) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [get, set](Object& o, const Json& j, ReadContext& ctx) {
        auto& t = static_cast<T&>(o);
        V v = (t.*get)();
        FieldCodec<V>::Read(j, v, ctx);
        (t.*set)(v);
    };
    f.copy = [get, set](const Object& s, Object& d, CloneContext& ctx) {
        V v{};
        FieldCodec<V>::Copy((static_cast<const T&>(s).*get)(), v, ctx);
        (static_cast<T&>(d).*set)(v);
    };
    return f;
}

// Adds an accessor field to a registration: Accessor<Image, float>(reg, "fillAmount",
// &Image::fillAmount, &Image::SetFillAmount).
template <class T, class V, class R, class G, class S>
R& Accessor(R& registration, std::string name, G get, S set) {
    registration.Info().fields.push_back(AccessorField<T, V>(std::move(name), get, set));
    return registration;
}

}  // namespace pev::engine
