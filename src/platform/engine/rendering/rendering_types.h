#pragma once

namespace pev::engine {

// Registers the rendering components and assets with their document fields: "MeshRenderer",
// "SpriteRenderer", "Outline", "ParticleSystem"; data assets "Material", "Texture2D",
// "Sprite", "SpriteAtlas". The app calls it once at start-up (calling again is harmless).
void RegisterRenderingTypes();

}  // namespace pev::engine
