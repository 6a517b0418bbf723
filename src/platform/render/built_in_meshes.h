#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pev::render {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// Triangle lists of the shapes the game names in MeshRenderer::meshName(). Unit sized and
// centred like the engine's colliders: a 1 m box, a sphere of 1 m diameter, cylinder and
// capsule 2 m high with radius 0.5, cone 1 m high, torus of radius 0.5 with a 0.15 tube,
// a 10 m plane on x/z and a 1 m quad on x/y facing -z; for the item kinds a 1 m box with
// rounded edges, a cut gem of 1 m diameter, a five-pointed star 1 m across and high, and a
// flat ring 1.2 m across and 0.3 m thick. Made once when the renderer starts; every shape a
// few hundred triangles at most, since hundreds of items draw each frame.
class BuiltInMeshes {
  public:
    static constexpr std::array<const char*, 12> kNames = {
        "box",   "sphere", "cylinder",   "capsule", "cone", "torus",
        "plane", "quad",   "roundedbox", "gem",     "star", "ring"};
    static constexpr int kCount = static_cast<int>(kNames.size());

    // The index of a name in kNames (case-insensitive); an unknown or empty name is warned
    // about once per name and drawn as a box.
    static int Resolve(std::string_view name);
    // Triangles wound clockwise seen from the side their normals face (front-facing in the
    // engine's left-handed world), none without area.
    static std::vector<MeshVertex> Build(int index);
    // A solid seen only from outside, whose back faces need not be drawn: all but the plane
    // and the quad.
    static bool IsClosed(int index);
};

}  // namespace pev::render
