#pragma once

class cOutput;

/// The leaders' heads of the empire screen, gfx/interface/diplomacy/fejek.bmod: a face for each of the three races in
/// each of the three relations with the player, framed by a ring that grows in as the screen opens ("bejon"), a red
/// ring that turns ("piros_forog") and a small world that circles the head ("bolygo_forog"). "fejek_kapcs" shows one
/// face at a time: for the first race 0 % of its length in alliance, 20 % when neutral and 30 % at war; for the second
/// 70, 80 and 90 %; for the third 40, 50 and 60 %.
void MakeLeaderHeads(const cOutput& output);
