/*
 * Registers the names of the tween enums with the engine's field codec, pairing each name with its
 * value; the ease names come from EaseName, the others are written out here.
 */
#include "platform/tween/tween_types.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/tween/ease.h"

namespace pev::tween {

void RegisterTweenEnums() {
    std::vector<std::pair<std::string, Ease>> eases;
    // The bound is inclusive, and the codes are taken to run from 0 without gaps.
    for (std::int32_t code = 0; code <= kLastEaseCode; ++code) {
        const auto ease = static_cast<Ease>(code);
        eases.emplace_back(std::string(EaseName(ease)), ease);
    }
    engine::RegisterEnum<Ease>(std::move(eases));
    engine::RegisterEnum<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    engine::RegisterEnum<RotateMode>(
        {{"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360}});
    engine::RegisterEnum<PathType>(
        {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
}

}  // namespace pev::tween
