#include "platform/render/built_in_meshes.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/debug.h"

namespace pev::render {

namespace {

constexpr float kPi = 3.14159265358979f;
using Verts = std::vector<MeshVertex>;

void Quad(Verts& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
          const MeshVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

Verts Box() {
    Verts out;
    // Each face: normal n, axes u and v in the face; corners wound clockwise seen from
    // outside, which is front-facing in the engine's left-handed world.
    const float faces[6][9] = {{1, 0, 0, 0, 0, 1, 0, 1, 0},  {-1, 0, 0, 0, 0, -1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, 1},  {0, -1, 0, 1, 0, 0, 0, 0, -1},
                               {0, 0, 1, -1, 0, 0, 0, 1, 0}, {0, 0, -1, 1, 0, 0, 0, 1, 0}};
    for (const auto& f : faces) {
        auto corner = [&](float su, float sv, float tu, float tv) {
            return MeshVertex{0.5f * (f[0] + su * f[3] + sv * f[6]),
                              0.5f * (f[1] + su * f[4] + sv * f[7]),
                              0.5f * (f[2] + su * f[5] + sv * f[8]),
                              f[0],
                              f[1],
                              f[2],
                              tu,
                              tv};
        };
        Quad(out, corner(-1, -1, 0, 0), corner(-1, 1, 0, 1), corner(1, 1, 1, 1),
             corner(1, -1, 1, 0));
    }
    return out;
}

// A surface of revolution around y from a profile of (radius, y, normal r, normal y).
Verts Lathe(const std::vector<std::array<float, 4>>& profile, int segments) {
    Verts out;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            auto v = [&](const std::array<float, 4>& p, float a, float u, float t) {
                return MeshVertex{p[0] * std::cos(a),
                                  p[1],
                                  p[0] * std::sin(a),
                                  p[2] * std::cos(a),
                                  p[3],
                                  p[2] * std::sin(a),
                                  u,
                                  t};
            };
            const float u0 = static_cast<float>(s) / segments,
                        u1 = static_cast<float>(s + 1) / segments;
            const float t0 = static_cast<float>(i) / profile.size(),
                        t1 = static_cast<float>(i + 1) / profile.size();
            Quad(out, v(profile[i], a0, u0, t0), v(profile[i + 1], a0, u0, t1),
                 v(profile[i + 1], a1, u1, t1), v(profile[i], a1, u1, t0));
        }
    }
    return out;
}

Verts Sphere() {
    std::vector<std::array<float, 4>> p;
    for (int i = 0; i <= 12; ++i) {
        const float t = -kPi / 2 + kPi * i / 12;
        p.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    return Lathe(p, 20);
}

Verts Cylinder(float topRadius) {
    const float h = topRadius > 0 ? 1.0f : 0.5f;
    const float slope = 0.5f - topRadius;
    const float len = std::sqrt(slope * slope + 4 * h * h);
    const float nr = 2 * h / len, ny = slope / len;
    return Lathe({{0, -h, 0, -1},
                  {0.5f, -h, 0, -1},
                  {0.5f, -h, nr, ny},
                  {topRadius, h, nr, ny},
                  {topRadius, h, 0, 1},
                  {0, h, 0, 1}},
                 20);
}

Verts Capsule() {
    std::vector<std::array<float, 4>> p;
    for (int i = 0; i <= 6; ++i) {
        const float t = -kPi / 2 + kPi / 2 * i / 6;
        p.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    for (int i = 0; i <= 6; ++i) {
        const float t = kPi / 2 * i / 6;
        p.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    return Lathe(p, 20);
}

Verts Torus() {
    std::vector<std::array<float, 4>> p;
    for (int i = 0; i <= 12; ++i) {
        const float t = -2 * kPi * i / 12;
        p.push_back({0.5f + 0.15f * std::cos(t), 0.15f * std::sin(t), std::cos(t), std::sin(t)});
    }
    return Lathe(p, 24);
}

Verts Flat(float half, bool onXZ) {
    Verts out;
    if (onXZ) {
        Quad(out, {-half, 0, -half, 0, 1, 0, 0, 0}, {-half, 0, half, 0, 1, 0, 0, 1},
             {half, 0, half, 0, 1, 0, 1, 1}, {half, 0, -half, 0, 1, 0, 1, 0});
    } else {
        Quad(out, {-half, -half, 0, 0, 0, -1, 0, 0}, {-half, half, 0, 0, 0, -1, 0, 1},
             {half, half, 0, 0, 0, -1, 1, 1}, {half, -half, 0, 0, 0, -1, 1, 0});
    }
    return out;
}

}  // namespace

int BuiltInMeshes::Resolve(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (lower == kNames[i]) return static_cast<int>(i);
    static std::set<std::string> warned;
    if (warned.insert(lower).second) {
        engine::Debug::LogWarning("Unknown mesh '" + std::string(name) + "': drawn as a box");
    }
    return 0;
}

std::vector<MeshVertex> BuiltInMeshes::Build(int index) {
    switch (index) {
        case 1:
            return Sphere();
        case 2:
            return Cylinder(0.5f);
        case 3:
            return Capsule();
        case 4:
            return Cylinder(0.0f);
        case 5:
            return Torus();
        case 6:
            return Flat(5.0f, true);
        case 7:
            return Flat(0.5f, false);
        default:
            return Box();
    }
}

}  // namespace pev::render
