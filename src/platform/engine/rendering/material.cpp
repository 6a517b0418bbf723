/*
 * Keeps a process-wide table of shader property names and reads material values through the
 * integer ids it hands out. A texture's scale and offset share one vector under a derived name, so
 * each setter reads the whole vector, replaces its half and stores it back. The name table is
 * guarded by a mutex; the value maps have no lock.
 */
#include "platform/engine/rendering/material.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace pev::engine {

namespace {

// An id is the index of its name in `names`, so both containers must grow together under the
// mutex. Slot 0 holds "", which makes the first real id 1 and gives unknown ids something to
// return.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};
};

PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

std::string STName(std::string_view texture) {
    return std::string(texture) + "_ST";
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& n = Names();
    std::lock_guard lock(n.mutex);
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    auto& n = Names();
    std::lock_guard lock(n.mutex);
    if (id <= 0 || id >= static_cast<int>(n.names.size())) return n.names[0];
    return n.names[static_cast<std::size_t>(id)];
}

Color MaterialValues::GetColor(int id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::clear() : it->second;
}

Vector4 MaterialValues::GetVector(int id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? Vector4() : it->second;
}

float MaterialValues::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

// Null does not prove the id is unset: SetTexture stores an entry for a null texture too, and
// HasTexture then stays true.
Texture2D* MaterialValues::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.Get();
}

void MaterialValues::Clear() {
    colors_.clear();
    vectors_.clear();
    floats_.clear();
    textures_.clear();
}

// Cloning a clone stacks the suffix, as in "Wood (Instance) (Instance)".
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>(shader_);
    m->values_ = values_;
    m->SetName(name() + " (Instance)");
    return m;
}

bool Material::HasProperty(int id) const {
    return values_.HasColor(id) || values_.HasVector(id) || values_.HasFloat(id) ||
           values_.HasTexture(id);
}

// Checks for presence first because an unset vector reads as zero, which would mean a scale of 0
// instead of 1.
Vector4 Material::TextureST(std::string_view name) const {
    const int id = Shader::PropertyToID(STName(name));
    return values_.HasVector(id) ? values_.GetVector(id) : Vector4(1, 1, 0, 0);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    Vector4 st = TextureST(name);
    return {st.x, st.y};
}

// On an untouched texture, scale (2, 3) stores (2, 3, 0, 0); a later offset of (0.5, 0) makes it
// (2, 3, 0.5, 0).
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Vector4 st = TextureST(name);
    values_.SetVector(Shader::PropertyToID(STName(name)), {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    Vector4 st = TextureST(name);
    return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Vector4 st = TextureST(name);
    values_.SetVector(Shader::PropertyToID(STName(name)), {st.x, st.y, offset.x, offset.y});
}

}  // namespace pev::engine
