#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// Which indicator a line shows: the speech arrow or the thought circle.
enum class DialogueType : std::int32_t { Normal = 0, Bubble = 1 };

// One line of a dialogue: who speaks (camel case, "MrsHoney"), the portrait, the text's
// localisation key ("DLG_1.0.3") and the indicator. Lines are equal when all four agree;
// the portrait is compared by asset identity.
class DialogueLine {
  public:
    std::string Speaker;
    engine::Ref<engine::Sprite> SpeakerSprite;
    std::string Text;
    pev::DialogueType DialogueType = pev::DialogueType::Normal;

    bool Equals(const DialogueLine& other) const;
    // False for anything that is not exactly a DialogueLine.
    template <class T>
    bool Equals(const T&) const {
        return false;
    }
    friend bool operator==(const DialogueLine& a, const DialogueLine& b) { return a.Equals(b); }
    std::size_t GetHashCode() const;
};

// The lines of one dialogue in display order.
class DialogueLineList : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "DialogueLineList";

    std::vector<DialogueLine> Lines;
};

}  // namespace pev

template <>
struct std::hash<pev::DialogueLine> {
    std::size_t operator()(const pev::DialogueLine& line) const noexcept {
        return line.GetHashCode();
    }
};
