#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/data_asset.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector4.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/texture.h"

namespace pev::engine {

// Shader property names as small integer ids, so hot paths can cache them.
class Shader {
  public:
    // The same name always gives the same id within a run; ids are never 0 or negative.
    static int PropertyToID(std::string_view name);
    // The name of an id handed out by PropertyToID, or "" for an unknown id.
    static const std::string& PropertyName(int id);
};

// Named values a shader reads: colours, vectors, floats and textures with their scale and
// offset ("<name>_ST" as a vector x, y = scale, z, w = offset). Unset colours read as
// clear, vectors as zero, floats as 0 and textures as null; reading never adds a property.
class MaterialValues {
  public:
    bool HasColor(int id) const { return colors_.count(id) > 0; }
    bool HasVector(int id) const { return vectors_.count(id) > 0; }
    bool HasFloat(int id) const { return floats_.count(id) > 0; }
    bool HasTexture(int id) const { return textures_.count(id) > 0; }
    bool IsEmpty() const {
        return colors_.empty() && vectors_.empty() && floats_.empty() && textures_.empty();
    }

    Color GetColor(int id) const;
    void SetColor(int id, Color c) { colors_[id] = c; }
    Vector4 GetVector(int id) const;
    void SetVector(int id, Vector4 v) { vectors_[id] = v; }
    float GetFloat(int id) const;
    void SetFloat(int id, float v) { floats_[id] = v; }
    Texture2D* GetTexture(int id) const;
    void SetTexture(int id, Texture2D* t) { textures_[id] = Ref<Texture2D>(t); }
    void Clear();

    // By name, for documents and copies.
    const std::map<int, Color>& colors() const { return colors_; }
    const std::map<int, Vector4>& vectors() const { return vectors_; }
    const std::map<int, float>& floats() const { return floats_; }
    const std::map<int, Ref<Texture2D>>& textures() const { return textures_; }

  private:
    std::map<int, Color> colors_;
    std::map<int, Vector4> vectors_;
    std::map<int, float> floats_;
    std::map<int, Ref<Texture2D>> textures_;
};

// A shader name and the values it draws with. A material asset is shared by every renderer
// that uses it; `Renderer::material()` makes a renderer its own copy before changing it.
class Material : public DataAsset {
  public:
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kMainTextureProperty = "_MainTex";

    Material() = default;
    explicit Material(std::string shaderName) : shader_(std::move(shaderName)) {}
    // A copy with the same shader and values, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;

    const std::string& shaderName() const { return shader_; }
    void SetShaderName(std::string s) { shader_ = std::move(s); }

    bool HasProperty(std::string_view name) const {
        return HasProperty(Shader::PropertyToID(name));
    }
    bool HasProperty(int id) const;

    Color GetColor(std::string_view name) const {
        return values_.GetColor(Shader::PropertyToID(name));
    }
    Color GetColor(int id) const { return values_.GetColor(id); }
    void SetColor(std::string_view name, Color c) {
        values_.SetColor(Shader::PropertyToID(name), c);
    }
    void SetColor(int id, Color c) { values_.SetColor(id, c); }
    Vector4 GetVector(std::string_view name) const {
        return values_.GetVector(Shader::PropertyToID(name));
    }
    Vector4 GetVector(int id) const { return values_.GetVector(id); }
    void SetVector(std::string_view name, Vector4 v) {
        values_.SetVector(Shader::PropertyToID(name), v);
    }
    void SetVector(int id, Vector4 v) { values_.SetVector(id, v); }
    float GetFloat(std::string_view name) const {
        return values_.GetFloat(Shader::PropertyToID(name));
    }
    float GetFloat(int id) const { return values_.GetFloat(id); }
    void SetFloat(std::string_view name, float v) {
        values_.SetFloat(Shader::PropertyToID(name), v);
    }
    void SetFloat(int id, float v) { values_.SetFloat(id, v); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    Texture2D* GetTexture(std::string_view name) const {
        return values_.GetTexture(Shader::PropertyToID(name));
    }
    void SetTexture(std::string_view name, Texture2D* t) {
        values_.SetTexture(Shader::PropertyToID(name), t);
    }
    // Scale and offset of a texture, stored as the vector "<name>_ST"; (1, 1) and (0, 0)
    // when unset.
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);

    // "_Color" and "_MainTex".
    Color color() const { return GetColor(kColorProperty); }
    void SetColor(Color c) { SetColor(kColorProperty, c); }
    Texture2D* mainTexture() const { return GetTexture(kMainTextureProperty); }
    void SetMainTexture(Texture2D* t) { SetTexture(kMainTextureProperty, t); }

    const MaterialValues& values() const { return values_; }
    MaterialValues& values() { return values_; }

  private:
    friend void RegisterRenderingTypes();
    Vector4 TextureST(std::string_view name) const;

    std::string shader_ = "Standard";
    MaterialValues values_;
};

// Per-renderer overrides of material values that leave the material itself shared (one
// material for many items, each with its own tint). Values set here win over the material's.
class MaterialPropertyBlock {
  public:
    bool isEmpty() const { return values_.IsEmpty(); }
    void Clear() { values_.Clear(); }
    Color GetColor(std::string_view name) const {
        return values_.GetColor(Shader::PropertyToID(name));
    }
    void SetColor(std::string_view name, Color c) {
        values_.SetColor(Shader::PropertyToID(name), c);
    }
    void SetColor(int id, Color c) { values_.SetColor(id, c); }
    Vector4 GetVector(std::string_view name) const {
        return values_.GetVector(Shader::PropertyToID(name));
    }
    void SetVector(std::string_view name, Vector4 v) {
        values_.SetVector(Shader::PropertyToID(name), v);
    }
    void SetVector(int id, Vector4 v) { values_.SetVector(id, v); }
    float GetFloat(std::string_view name) const {
        return values_.GetFloat(Shader::PropertyToID(name));
    }
    void SetFloat(std::string_view name, float v) {
        values_.SetFloat(Shader::PropertyToID(name), v);
    }
    void SetFloat(int id, float v) { values_.SetFloat(id, v); }
    void SetTexture(std::string_view name, Texture2D* t) {
        values_.SetTexture(Shader::PropertyToID(name), t);
    }
    Texture2D* GetTexture(std::string_view name) const {
        return values_.GetTexture(Shader::PropertyToID(name));
    }

    const MaterialValues& values() const { return values_; }

  private:
    MaterialValues values_;
};

}  // namespace pev::engine
