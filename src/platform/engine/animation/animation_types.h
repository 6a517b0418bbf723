#pragma once

namespace pev::engine {

// Registers "Animator" and the data assets "AnimationClip" and "AnimatorController" with
// their document fields. A controller document:
//   {"type": "AnimatorController", "fields": {
//      "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Speed", "type": "Float",
//                      "defaultFloat": 1}],
//      "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                  "states": [{"name": "Idle", "motion": {"asset": "anim/Idle"}}, ...],
//                  "transitions": [{"from": "Idle", "to": "Show", "conditions":
//                                   [{"mode": "If", "parameter": "Show"}]}]}]}}
// A clip: {"type": "AnimationClip", "fields": {"length": 1.5, "loop": false,
//   "events": [{"time": 0.5, "functionName": "TakePhoto"}]}}.
// The app calls it once at start-up (again is harmless).
void RegisterAnimationTypes();

}  // namespace pev::engine
