/*
 * Reads colours and animation curves, the values whose documents may use several notations. Each
 * reader picks the notation by JSON type and reports malformed input through ctx.Fail, and the
 * code after such a call counts on it not returning.
 */
#include "platform/engine/field_codec.h"

#include <cctype>

namespace pev::engine {

namespace {
// Gives 0 to 15, or -1 for any other character. tolower needs the cast, since a negative char is
// outside its range.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

void FieldCodec<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            ctx.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        float parts[4] = {0, 0, 0, 1};
        // Pair i starts at character 1 + 2i. "#FF8000" takes three rounds and gives 1, 128/255 and
        // 0, leaving alpha at the 1 set above.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) ctx.Fail(fmt::format("'{}' is not a hex colour", s));
            parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        v = {parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    // Floats insists on an exact count, so a list without alpha needs its own branch.
    if (j.is_array() && j.size() == 3) {
        static const char* const n[] = {"r", "g", "b"};
        detail::Floats(j, ctx, &v.r, n, 3);
        v.a = 1.0f;
        return;
    }
    static const char* const n[] = {"r", "g", "b", "a"};
    detail::Floats(j, ctx, &v.r, n, 4);
}

void FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, ReadContext& ctx) {
    const Json* keys = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) ctx.Fail("expected \"keys\"");
        keys = &*it;
    }
    if (!keys->is_array()) ctx.Fail("expected a list of keys");
    std::vector<Keyframe> out;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        ReadContext::Scope s(ctx, fmt::format("[{}]", i));
        const Json& k = (*keys)[i];
        if (k.is_array()) {
            // [time, value] or [time, value, inTangent, outTangent]
            if (k.size() != 2 && k.size() != 4)
                ctx.Fail("expected [time, value] or [time, value, in, out]");
            Keyframe key{detail::Num(k[0], ctx), detail::Num(k[1], ctx)};
            // A key of two numbers keeps the tangents Keyframe starts with.
            if (k.size() == 4) {
                key.inTangent = detail::Num(k[2], ctx);
                key.outTangent = detail::Num(k[3], ctx);
            }
            out.push_back(key);
            continue;
        }
        if (!k.is_object()) ctx.Fail("expected a key object");
        Keyframe key;
        static const char* const n[] = {"time", "value", "inTangent", "outTangent"};
        // In the object form a member left out counts as 0, the time and value included.
        float vals[4] = {0, 0, 0, 0};
        for (int f = 0; f < 4; ++f)
            if (auto it = k.find(n[f]); it != k.end()) vals[f] = detail::Num(*it, ctx);
        key = {vals[0], vals[1], vals[2], vals[3]};
        out.push_back(key);
    }
    v = AnimationCurve(std::move(out));
}

}  // namespace pev::engine
