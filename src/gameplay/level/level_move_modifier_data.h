#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace pev {

// A move bonus for one level revision and player segment. Nothing in this game creates one.
struct LevelMoveModifierData {
    LevelMoveModifierData() = default;
    LevelMoveModifierData(std::int32_t levelNo, std::string appVersion, std::int32_t revisionNo,
                          std::int32_t segmentNo, std::int32_t moveRevision,
                          std::int32_t additiveMove)
        : AppVersion(std::move(appVersion)),
          LevelNo(levelNo),
          RevisionNo(revisionNo),
          SegmentNo(segmentNo),
          AdditiveMove(additiveMove),
          MoveRevisionNo(moveRevision) {}

    std::string AppVersion;
    std::string platform;
    std::int32_t LevelNo = 0;
    std::int32_t RevisionNo = 0;
    std::int32_t SegmentNo = 0;
    std::int32_t AdditiveMove = 0;
    std::int32_t MoveRevisionNo = 0;
};

}  // namespace pev
