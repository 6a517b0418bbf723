/*
 * Builds the built-in shapes as plain triangle lists, three vertices to a triangle with no index
 * buffer. A name goes through Resolve to an index, and Build takes that index through Shape, which
 * calls one generator, and then through Tidy. The generators only have to get positions and
 * normals right: Tidy turns each triangle to match its normals and drops the ones without area, so
 * profiles may repeat points freely. Round shapes come from Lathe, faceted ones from Facet, and
 * the rest from quads. Names, Shape's cases and IsClosed all depend on the order of kNames.
 */
#include "platform/render/built_in_meshes.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/debug.h"

namespace pev::render {

namespace {

constexpr float kPi = 3.14159265358979f;
using Verts = std::vector<MeshVertex>;

// Splits a four-sided face along the diagonal a-c into a, b, c and a, c, d. The corners must
// follow each other round the edge, or the two triangles would overlap instead of filling the
// face.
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
        // su and sv are -1 or 1 and pick a corner by stepping from the face's centre along u and
        // v. On the first face, corner(-1, -1) is 0.5 * ((1, 0, 0) - (0, 0, 1) - (0, 1, 0)) =
        // (0.5, -0.5, -0.5).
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
        // Each pair of neighbouring profile points makes one band, so n points give n - 1 bands. A
        // profile that should close on itself, such as the torus, must repeat its first point at
        // the end.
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
            // Every quad writes its own vertices, so the last segment can end at u = 1 on the same
            // edge where the first starts at u = 0.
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
    // Nine points from the bottom pole to the top one. The radius at the poles is practically 0,
    // so one triangle of each quad there collapses and Tidy removes it: 12 segments of 8 bands
    // keep 168 of 192 triangles.
    for (int i = 0; i <= 8; ++i) {
        const float t = -kPi / 2 + kPi * i / 8;
        p.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    return Lathe(p, 12);
}

// Makes both the cylinder and the cone: a top radius above 0 gives a height of 2 m, a top radius
// of 0 gives a height of 1 m.
Verts Cylinder(float topRadius) {
    const float h = topRadius > 0 ? 1.0f : 0.5f;
    const float slope = 0.5f - topRadius;
    const float len = std::sqrt(slope * slope + 4 * h * h);
    // The side's normal is perpendicular to its slope in the (radius, y) plane. The cylinder gets
    // (1, 0). The cone has slope 0.5 and h 0.5, so len is about 1.118 and the normal about (0.894,
    // 0.447).
    const float nr = 2 * h / len, ny = slope / len;
    // The rim points appear twice, once with the cap's normal and once with the side's, which
    // keeps the edge sharp in the shading. The band between two such twins has no area and is
    // dropped by Tidy, as is the whole top cap of the cone.
    return Lathe({{0, -h, 0, -1},
                  {0.5f, -h, 0, -1},
                  {0.5f, -h, nr, ny},
                  {topRadius, h, nr, ny},
                  {topRadius, h, 0, 1},
                  {0, h, 0, 1}},
                 16);
}

Verts Capsule() {
    std::vector<std::array<float, 4>> p;
    for (int i = 0; i <= 4; ++i) {
        const float t = -kPi / 2 + kPi / 2 * i / 4;
        p.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    // The lower quarter arc ends at radius 0.5, y = -0.5 and this one starts at radius 0.5, y =
    // 0.5, both with a level normal. The band Lathe puts between them is the straight wall, so it
    // needs no points of its own.
    for (int i = 0; i <= 4; ++i) {
        const float t = kPi / 2 * i / 4;
        p.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    return Lathe(p, 12);
}

Verts Torus() {
    std::vector<std::array<float, 4>> p;
    for (int i = 0; i <= 8; ++i) {
        // The ninth point comes back to the first and closes the tube. The direction of the turn
        // does not matter, since Tidy sets the winding from the normals.
        const float t = -2 * kPi * i / 8;
        p.push_back({0.5f + 0.15f * std::cos(t), 0.15f * std::sin(t), std::cos(t), std::sin(t)});
    }
    return Lathe(p, 16);
}

// A flat-shaded triangle whose normal points away from the shape's centre (the origin);
// right for the convex gem and for the star, whose faces all look outwards.
void Facet(Verts& out, std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c) {
    const float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const float vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Corners on one line give no normal, and dividing by a zero length would put NaN into the
    // mesh.
    if (len <= 0.0f) return;
    nx /= len, ny /= len, nz /= len;
    const float cx = a[0] + b[0] + c[0], cy = a[1] + b[1] + c[1], cz = a[2] + b[2] + c[2];
    // The sum of the corners is three times the triangle's centre, and only the sign of the
    // product counts. Just the normal is flipped here; the order of the corners is left to Tidy.
    if (nx * cx + ny * cy + nz * cz < 0) nx = -nx, ny = -ny, nz = -nz;
    for (const auto& p : {a, b, c}) out.push_back({p[0], p[1], p[2], nx, ny, nz, 0, 0});
}

// A 1 m cube with edges rounded to `r`: every face a grid whose points are pushed onto
// the rounded surface around the inner box.
Verts RoundedBox(float r) {
    Verts out;
    // Grid lines along one edge of a face. With r = 0.15 they are -0.5, -0.455, -0.35, 0.35, 0.455
    // and 0.5: the wide middle cell stays flat and the two narrow ones on each side bend round the
    // edge.
    const float g[6] = {-0.5f, -0.5f + 0.3f * r, -0.5f + r, 0.5f - r, 0.5f - 0.3f * r, 0.5f};
    auto onSurface = [r](float x, float y, float z) {
        const float in = 0.5f - r;
        // The nearest point of the inner box is the centre of the rounding. With r = 0.15, (0.5,
        // 0.35, 0.35) stays in place with normal (1, 0, 0), while the corner (0.5, 0.5, 0.5) is
        // pulled in to about 0.437 on each axis. r must be above 0, which keeps len from being
        // zero on a face, and at most 0.5, or the clamp's bounds would cross.
        const float ix = std::clamp(x, -in, in), iy = std::clamp(y, -in, in),
                    iz = std::clamp(z, -in, in);
        float dx = x - ix, dy = y - iy, dz = z - iz;
        const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
        dx /= len, dy /= len, dz /= len;
        return MeshVertex{ix + dx * r, iy + dy * r, iz + dz * r, dx, dy, dz, 0, 0};
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            for (int i = 0; i < 5; ++i) {
                for (int j = 0; j < 5; ++j) {
                    // Runs the same grid over each pair of opposite faces, so one of the two comes
                    // out wound the wrong way until Tidy turns it. Faces that share an edge
                    // compute the same points there, which leaves no gap.
                    auto at = [&](int a, int b) {
                        float p[3];
                        p[axis] = side;
                        p[(axis + 1) % 3] = g[a];
                        p[(axis + 2) % 3] = g[b];
                        return onSurface(p[0], p[1], p[2]);
                    };
                    Quad(out, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
                }
            }
        }
    }
    return out;
}

// A cut stone: an octagonal table on top, the girdle at its widest and a point below.
Verts Gem() {
    Verts out;
    constexpr int kSides = 8;
    auto ring = [](float radius, float y, int i, float turn) {
        const float a = 2 * kPi * (i + turn) / kSides;
        return std::array<float, 3>{radius * std::cos(a), y, radius * std::sin(a)};
    };
    const std::array<float, 3> top{0, 0.3f, 0}, culet{0, -0.5f, 0};
    for (int i = 0; i < kSides; ++i) {
        // The table's ring is turned by half a step, so each of its corners sits between two
        // corners of the girdle. The band between the rings is therefore a zigzag of triangles:
        // t0, g1, t1 hangs from the table and t0, g0, g1 stands on the girdle.
        const auto t0 = ring(0.28f, 0.3f, i, 0.5f), t1 = ring(0.28f, 0.3f, i + 1, 0.5f);
        const auto g0 = ring(0.5f, 0.05f, i, 0), g1 = ring(0.5f, 0.05f, i + 1, 0);
        Facet(out, top, t0, t1);
        Facet(out, t0, g1, t1);
        Facet(out, t0, g0, g1);
        Facet(out, g0, culet, g1);
    }
    return out;
}

// A five-pointed star 1 m high standing on its points' plane.
Verts Star() {
    Verts out;
    std::array<float, 3> rim[10];
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + 2 * kPi * i / 10;
        // Even points are the tips and odd ones the notches between them. The first tip, at a
        // quarter turn, points along +z.
        const float radius = i % 2 == 0 ? 0.5f : 0.22f;
        rim[i] = {radius * std::cos(a), 0, radius * std::sin(a)};
    }
    auto at = [](std::array<float, 3> p, float y) { return std::array<float, 3>{p[0], y, p[2]}; };
    for (int i = 0; i < 10; ++i) {
        const auto& a = rim[i];
        const auto& b = rim[(i + 1) % 10];
        // Each step round the rim adds a slice of the top, a slice of the bottom and two triangles
        // of wall, 40 in all. The index of the next rim point wraps at 10 to close the outline.
        Facet(out, {0, 0.5f, 0}, at(a, 0.5f), at(b, 0.5f));
        Facet(out, {0, -0.5f, 0}, at(b, -0.5f), at(a, -0.5f));
        Facet(out, at(a, -0.5f), at(a, 0.5f), at(b, 0.5f));
        Facet(out, at(a, -0.5f), at(b, 0.5f), at(b, -0.5f));
    }
    return out;
}

// A flat washer: outer radius 0.6, hole 0.36, 0.3 m thick.
Verts Ring() {
    // The profile goes round the whole cross-section: bottom, outer wall, top, then the inner
    // wall, whose normals point at the axis. Corners are doubled for sharp edges, as in Cylinder.
    return Lathe({{0.36f, -0.15f, 0, -1},
                  {0.6f, -0.15f, 0, -1},
                  {0.6f, -0.15f, 1, 0},
                  {0.6f, 0.15f, 1, 0},
                  {0.6f, 0.15f, 0, 1},
                  {0.36f, 0.15f, 0, 1},
                  {0.36f, 0.15f, -1, 0},
                  {0.36f, -0.15f, -1, 0}},
                 20);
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
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (lower == kNames[i]) return static_cast<int>(i);
    static std::set<std::string> warned;
    // insert reports whether the name is new, so a name asked for many times logs once. The key is
    // the lowered name, so spellings that differ only in case share one warning.
    if (warned.insert(lower).second) {
        engine::Debug::LogWarning("Unknown mesh '" + std::string(name) + "': drawn as a box");
    }
    return 0;
}

namespace {

// Every triangle wound as the box's faces are (clockwise seen from the side its normals
// face), so back faces can be culled; triangles without area (the seams where a profile
// turns a corner, the fans' points on the axis) are left out, since each still costs its
// vertices every frame.
Verts Tidy(Verts in) {
    Verts out;
    out.reserve(in.size());
    for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
        const MeshVertex &a = in[i], &b = in[i + 1], &c = in[i + 2];
        const float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
        const float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
        const float cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        // The cross product's length is twice the area, so this drops triangles under about 5e-7
        // square metres. A test against exact zero would miss the poles, where rounding leaves a
        // tiny radius.
        if (cx * cx + cy * cy + cz * cz < 1e-12f) continue;
        // Summing the three normals gives the side the triangle should face. When the cross
        // product points the other way, swapping b and c reverses the winding and leaves the
        // vertices themselves unchanged.
        const float facing =
            cx * (a.nx + b.nx + c.nx) + cy * (a.ny + b.ny + c.ny) + cz * (a.nz + b.nz + c.nz);
        if (facing >= 0) {
            out.insert(out.end(), {a, b, c});
        } else {
            out.insert(out.end(), {a, c, b});
        }
    }
    return out;
}

// The case numbers are positions in BuiltInMeshes::kNames, so a new or moved name needs the same
// change here. Index 0 and anything out of range give the box.
Verts Shape(int index) {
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
        case 8:
            return RoundedBox(0.15f);
        case 9:
            return Gem();
        case 10:
            return Star();
        case 11:
            return Ring();
        default:
            return Box();
    }
}

}  // namespace

std::vector<MeshVertex> BuiltInMeshes::Build(int index) {
    return Tidy(Shape(index));
}

bool BuiltInMeshes::IsClosed(int index) {
    // An index outside the table counts as open, so the caller keeps its back faces.
    if (index < 0 || index >= kCount) return false;
    const std::string_view name = kNames[static_cast<std::size_t>(index)];
    return name != "plane" && name != "quad";
}

}  // namespace pev::render
