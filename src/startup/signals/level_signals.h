#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/math/vector3.h"

namespace pev {

// Signal families of the level: its objects, input, results and loading.

struct IGiveCoinsOnGameWinEvent {
    struct GiveCoinsOnGameWin {};
};

// Generic in the type of the item ids it excludes; the catalogue declares it for int32.
template <class T>
struct ISetIsInteractableForBallsExcludingGivenListEvent {
    struct SetIsInteractableForBallsExcludingGivenList {
        std::vector<T> exclusionList;
        bool isInteractable = false;
    };
};

struct IGameInputBlockedEvent {
    struct BlockGameInput {
        bool block = false;
    };
};

struct ICloseGameplayObjects {
    struct CloseBalls {};
    struct CloseLevelObjects {};
    struct CloseUI {};
    struct CloseTerrain {};
};

struct IBallExplodeEvent {
    struct BallExplodeEvent {
        std::string mainType;
        std::string subType;
        engine::Vector3 position;
    };
};

struct IGameplayEvents {
    struct OpenRewardBar {};
    struct OnGameWin {};
    struct OnGameLose {};
};

struct IGameWinEvent {
    struct GameWinEvent {
        std::string LevelCode;
        std::int32_t remainigMove = 0;
        std::int32_t currentLevel = 0;
    };
};

struct IPrepareGameSceneEvent {
    struct PrepareGameSceneEvent {
        std::int32_t currentLevel = 0;
    };
};

// Fired by the level loader with the loaded level's revision.
struct ILevelLoadedEvents {
    struct OnLevelLoaded {
        std::int32_t RevisionNumber = 0;
    };
};

// Asks the game-server back end to upload the player's data.
struct IUpdateServerUserData {
    struct UpdateServerUserData {};
};

struct IPowerUpSpawnerEvents {
    struct OnPowerUpSpawn {
        // The type of the power-up spawned.
        std::type_index Type = typeid(void);
    };
};

}  // namespace pev
