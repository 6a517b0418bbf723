#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pev {

// What the room downloader reads of the decoration game's room list, which implements it:
// per list position (room number - 1) the content key of the room, its number and the level
// up to which it is meant to be played.
class IConceptRoomList {
  public:
    virtual ~IConceptRoomList() = default;
    virtual std::size_t RoomCount() const = 0;
    virtual std::string RoomKey(std::size_t position) const = 0;
    virtual std::int32_t RoomIndex(std::size_t position) const = 0;
    virtual std::int32_t RoomEndLevel(std::size_t position) const = 0;
};

}  // namespace pev
