#pragma once

#include <memory>
#include <vector>

#include "foundation/localization/localization.h"
#include "levelend/hard_levels/hard_level_editions.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// A view part that shows the current level's edition. It refreshes when it becomes enabled
// and only then: staying enabled while the level changes keeps the old edition.
class HardLevelAbstractFeature : public engine::Behaviour {
  public:
    int LevelState() const { return _levelState; }

  protected:
    void OnEnable() override { SetLevelState(); }
    // Stores the current state, then applies the edition.
    virtual void SetLevelState();
    virtual void Apply() = 0;

    int _levelState = 0;
    std::shared_ptr<HardLevelsBaseSO> _hardLevelSO;

  private:
    friend struct di::InjectAccess;
    // Without lists (no asset bound) every level shows the normal edition.
    void Construct(di::Optional<HardLevelsBaseSO> hardLevelSO);
};

class HardLevelGameObject : public HardLevelAbstractFeature {
  public:
    HardGO gameobject;
    engine::Ref<engine::GameObject> currentGO;

  protected:
    void Apply() override { GameObjectAction(); }

  private:
    void GameObjectAction();
};

struct HardLevelImageElement {
    HardImage image;
    engine::Ref<engine::Image> currentImage;
};

class HardLevelImage : public HardLevelAbstractFeature {
  public:
    std::vector<HardLevelImageElement> _hardLevelImages;

  protected:
    void Apply() override;
};

class HardLevelTextColor : public HardLevelAbstractFeature {
  public:
    HardColor color;
    engine::Ref<engine::Text> textColor;

  protected:
    void Apply() override;
};

struct HardLevelTextMaterialElement {
    HardMaterial Material;
    engine::Ref<engine::Text> Text;
};

class HardLevelTextMaterial : public HardLevelAbstractFeature {
  public:
    std::vector<HardLevelTextMaterialElement> _hardLevelTextMaterials;

  protected:
    void Apply() override;
};

// Sets the label's text and then the localisation key of the same object, so a later
// language change keeps the edition.
class HardLevelText : public HardLevelAbstractFeature {
  public:
    HardText text;
    engine::Ref<engine::Text> currentText;

  protected:
    void OnEnable() override;
    void Apply() override;

  private:
    void TextAction();
    void SetLocalizations();

    engine::Ref<Localization> _localization;
};

// Holds the edition's colour for whichever graphic reads it.
class HardLevelColor : public HardLevelAbstractFeature {
  public:
    HardColor color;
    engine::Color currentColor;

  protected:
    void Apply() override { currentColor = color.GetCurrentHardColor(_levelState, currentColor); }
};

}  // namespace pev
