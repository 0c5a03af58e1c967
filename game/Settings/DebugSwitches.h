#pragma once

// What the star map's developer hot keys change while the game runs.

inline constexpr int MAX_DEBUG_DISPLAY_MODE = 10;

/// The page of debug text that is shown; 0 for none.
inline int DebugDisplayMode = 0;

/// 1 shows the player everything that the other empires have.
inline int DebugAllViewMode = 0;

/// The planets' text of the debug display lists the computer player's cannon, turret and blaster targets.
inline bool DebugShowCannonTargets = false;
inline bool DebugShowTurretTargets = false;
inline bool DebugShowBlasterTargets = false;

/// 1 while the developer's key has switched profiling on; the game parameter WantProfile switches it on apart.
inline int ProfilerMode = 0;

/// The page of the on-screen script view; 0 for none.
inline int ScriptDebugIndex = 0;

/// The step counter of the scripts, which the developer advances by hand.
inline int ScriptStepLimit = 0;

/// Whether the program opens the effect editor as it starts.
inline bool StartInEffectEditor = false;
