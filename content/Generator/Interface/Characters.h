#pragma once

class cOutput;

/// The busts that stand for heroes in the transfer between campaign missions, in gfx/characters: a man and a woman
/// of the human race, a Morvith and a Quellan, by the four face types. Each stands upright about its origin, facing
/// -y, some three units tall.
void MakeCharacters(const cOutput& output);
