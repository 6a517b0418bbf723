// The shapes' triangles: few enough for hundreds of items a frame, none without area, and
// wound alike so that back faces can be culled.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/built_in_meshes.h"

namespace pev::render {
namespace {

TEST(BuiltInMeshesTest, EveryShapeIsSmallHasNoEmptyTriangleAndFacesWhereItsNormalsPoint) {
    for (int i = 0; i < BuiltInMeshes::kCount; ++i) {
        SCOPED_TRACE(BuiltInMeshes::kNames[i]);
        const auto verts = BuiltInMeshes::Build(i);
        ASSERT_FALSE(verts.empty());
        // Stops the test here on a leftover vertex, since the loop reads t + 1 and t + 2
        // unchecked.
        ASSERT_EQ(verts.size() % 3, 0u);
        EXPECT_LE(verts.size() / 3, 300u);
        for (std::size_t t = 0; t < verts.size(); t += 3) {
            const MeshVertex &a = verts[t], &b = verts[t + 1], &c = verts[t + 2];
            const float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
            const float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
            // The cross product of two edges points to the side set by the winding; swapping two
            // vertices would reverse it.
            const float cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
            // This length is twice the triangle's area, and zero when the corners coincide or lie
            // on one line.
            const float area = std::sqrt(cx * cx + cy * cy + cz * cz);
            EXPECT_GT(area, 1e-6f) << "triangle " << t / 3;
            // Dot product with the summed corner normals; only its sign matters, so the sum needs
            // no normalising.
            const float facing =
                cx * (a.nx + b.nx + c.nx) + cy * (a.ny + b.ny + c.ny) + cz * (a.nz + b.nz + c.nz);
            EXPECT_GT(facing, 0.0f) << "triangle " << t / 3;
        }
    }
    EXPECT_FALSE(BuiltInMeshes::IsClosed(BuiltInMeshes::Resolve("plane")));
    EXPECT_FALSE(BuiltInMeshes::IsClosed(BuiltInMeshes::Resolve("quad")));
    EXPECT_TRUE(BuiltInMeshes::IsClosed(BuiltInMeshes::Resolve("torus")));
}

}  // namespace
}  // namespace pev::render
