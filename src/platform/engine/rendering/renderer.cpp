/*
 * Keeps a renderer's material slots and works out the values it draws with. The shared accessors
 * read and replace the slots directly, while material() and materials() go through MakeOwn(),
 * which swaps a slot's asset for a copy held in instances_. The GetEffective functions ask the
 * property block first, then the first slot, and fall back to a fixed default when there is
 * neither.
 */
#include "platform/engine/rendering/renderer.h"

#include <algorithm>

namespace pev::engine {

Material* Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().Get();
}

void Renderer::SetSharedMaterial(Material* m) {
    if (materials_.empty())
        materials_.emplace_back(m);
    else
        materials_.front() = Ref<Material>(m);
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_) out.push_back(m.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& list) {
    // Only the slots are emptied here. Copies already in instances_ stay, so pointers handed out
    // by material() outlive the change of slots.
    materials_.clear();
    for (Material* m : list) materials_.emplace_back(m);
}

// Requires index < materials_.size(); material() adds an empty slot first to meet this. A slot
// that already holds one of this renderer's copies is returned as it is, so repeated calls don't
// clone again.
Material* Renderer::MakeOwn(std::size_t index) {
    Material* current = materials_[index].Get();
    for (const auto& own : instances_)
        if (own.get() == current) return current;
    std::unique_ptr<Material> copy;
    if (current) {
        copy = current->Clone();
    } else {
        copy = std::make_unique<Material>();
        copy->SetName("Default-Material (Instance)");
    }
    Material* raw = copy.get();
    // Moving the unique_ptr leaves the Material where it is, so raw is still good for the slot and
    // the return value.
    instances_.push_back(std::move(copy));
    materials_[index] = Ref<Material>(raw);
    return raw;
}

Material* Renderer::material() {
    if (materials_.empty()) materials_.emplace_back();
    return MakeOwn(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(MakeOwn(i));
    return out;
}

Color Renderer::GetEffectiveColor(std::string_view property) const {
    const int id = Shader::PropertyToID(property);
    if (block_.values().HasColor(id)) return block_.values().GetColor(id);
    const Material* m = sharedMaterial();
    return m ? m->GetColor(id) : Color::clear();
}

Vector4 Renderer::GetEffectiveVector(std::string_view property) const {
    const int id = Shader::PropertyToID(property);
    if (block_.values().HasVector(id)) return block_.values().GetVector(id);
    const Material* m = sharedMaterial();
    return m ? m->GetVector(id) : Vector4();
}

float Renderer::GetEffectiveFloat(std::string_view property) const {
    const int id = Shader::PropertyToID(property);
    if (block_.values().HasFloat(id)) return block_.values().GetFloat(id);
    const Material* m = sharedMaterial();
    return m ? m->GetFloat(id) : 0.0f;
}

void Outline::SetOutlineWidth(float w) {
    width_ = std::clamp(w, 0.0f, 10.0f);
}

}  // namespace pev::engine
