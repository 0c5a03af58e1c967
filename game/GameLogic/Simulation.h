#pragma once

/// Readies the simulation once for a program that plays levels, with or without screens: the game's rules, its
/// product classes, the campaign data holder, the network front with its settings and the game's commands, and the
/// desync check, which needs game_inf/mplayer.inf. The program first sets its clock, its drawing and sound devices
/// and, if it has screens, its cGameUI.
void StartSimulation();
