#include "content/Generator/Sounds/Music.h"

#include "content/Generator/Output.h"
#include "content/Generator/Sounds/Reverb.h"
#include "content/Generator/Sounds/Score.h"

using namespace Instruments;

namespace
{
/// Such a track starts from silence and rings out into it, so it can follow itself or any other.
void WriteCalmTrack(const cOutput& output, std::string_view name, const cScore& score)
{
    constexpr float RING_OUT = 4;
    constexpr float PEAK = 0.6f;

    cClip clip = score.Perform();
    AddReverb(clip, 4.5f, 0.45f);
    output.Write(name, clip.Master(score.GetSeconds() + RING_OUT, RING_OUT, PEAK));
}

void WriteBattleTrack(const cOutput& output, int level, const cScore& score, float peak)
{
    // The next track starts this long before the end (FadeTimeBattle and a tenth), and so falls on the beat.
    constexpr float OVERLAP = 1.1f;

    cClip clip = score.Perform();
    AddReverb(clip, 1.8f, 0.25f);
    output.Write("Music/Battle/Battle1-level" + std::to_string(level) + ".mp2",
                 clip.Master(score.GetSeconds() + OVERLAP, OVERLAP, peak));
}
} // namespace

void MakeStartMusic(const cOutput& output)
{
    const cScore score = {66,
                          8,
                          {"D2 F3 A3 C4 E4", "Bb1 F3 A3 D4 F4", "F2 F3 A3 C4 G4", "C2 E3 G3 C4 D4", "G2 F3 Bb3 D4 A4",
                           "Bb1 F3 Bb3 D4 F4", "C2 G3 C4 E4 G4", "D2 F3 A3 D4 E4"},
                          {{Pad, 8, "*", 0.11f, 0.3f},
                           {Drone, 8, "0", 0.13f},
                           {Chime, 0.5f, "^1 . ^3 ^2 . ^4 . ^3 | . ^2 . ^4 ^3 . . .", 0.13f, 0.5f},
                           {Flute, 1,
                            "A4 - - C5 G5 - F5 - | E5 - - D5 C5 - - . | D5 - - F5 A5 - G5 - | F5 - - - D5 - - . |"
                            "E5 - - G5 E5 - C5 - | D5 - - - - - . .",
                            0.17f, 0, 16}}};
    WriteCalmTrack(output, "Music/start.mp2", score);
}

void MakePeaceMusic(const cOutput& output)
{
    const cScore score = {
        72,
        8,
        {"F2 F3 A3 C4 G4", "A1 E3 A3 C4 G4", "Bb1 F3 Bb3 D4 A4", "F2 F3 A3 C4 F4", "D2 F3 A3 C4 F4", "G2 G3 Bb3 D4 F4",
         "Bb1 F3 Bb3 D4 F4", "C2 G3 C4 E4 G4", "F2 F3 A3 C4 G4"},
        {{Pad, 8, "*", 0.1f, 0.3f},
         {Drone, 8, "0", 0.13f},
         {Pluck, 0.5f, "1 2 3 4 3 2 3 . | 1 2 3 4 ^2 . . .", 0.09f, 0.6f, 8},
         {Chime, 1,
          "C5 . . F5 G5 . A5 . | E5 . . . C5 . . . | D5 . . F5 A5 . Bb5 . | A5 . . . . . . . |"
          "A5 . . G5 F5 . D5 . | F5 . . G5 Bb5 . . . | D6 . . C6 Bb5 . F5 . | G5 . . . E5 . G5 . | F5 . . . . . . .",
          0.24f, 0.15f}}};
    WriteCalmTrack(output, "Music/peace.mp2", score);
}

void MakeAlertMusic(const cOutput& output)
{
    const cScore score = {88,
                          8,
                          {"D2 D3 A3 F4", "D2 D3 Bb3 F4", "D2 D3 Bb3 G4", "D2 D3 A3 E4", "Bb1 D3 Bb3 F4",
                           "G1 D3 Bb3 G4", "A1 E3 A3 D4", "D2 D3 A3 F4"},
                          {{Pad, 8, "*", 0.1f, 0.3f},
                           {Growl, 0.5f, "0 . 0 0 . 0 . 0", 0.17f},
                           {Timpani, 1, "0 . . . . . . .", 0.26f},
                           {Tick, 0.5f, ". 0 . 0 . 0 0 0", 0.07f, 0.6f, 16},
                           {Chime, 1, ". . ^3 . . ^2 . .", 0.14f, 0.5f, 8}}};
    WriteCalmTrack(output, "Music/alert.mp2", score);
}

void MakeDefeatMusic(const cOutput& output)
{
    const cScore score = {
        52,
        4,
        {"D2 F3 A3 D4", "C2 E3 A3 C4", "Bb1 D3 F3 Bb3", "A1 C3 F3 A3", "G1 D3 G3 Bb3", "A1 C#3 E3 A3", "D2 D3 F3 A3"},
        {{Pad, 4, "*", 0.12f, 0.3f},
         {Drone, 4, "0", 0.13f},
         {Flute, 1, "A4 - D5 - | E5 - C5 - | D5 - - Bb4 | A4 - - . | Bb4 - A4 G4 | E4 - A4 - | D4 - - -", 0.17f}}};
    WriteCalmTrack(output, "Music/defeat.mp2", score);
}

void MakeBattleMusic(const cOutput& output)
{
    cScore score = {
        126,
        8,
        {"D2 A3 D4 F4", "Bb1 Bb3 D4 F4", "F2 A3 C4 F4", "C2 G3 C4 E4", "G2 G3 Bb3 D4", "Bb1 Bb3 D4 F4", "A1 A3 C#4 E4"},
        {{Pad, 8, "*", 0.1f, 0.3f},
         {Growl, 0.5f, "0 0 0 ^0 0 0 ^0 0", 0.24f},
         {Timpani, 0.5f, "0 . . . . . . . | 0 . . 0 . . 0 .", 0.24f},
         {Tick, 0.5f, "0", 0.12f, 0.5f},
         {Pluck, 0.5f, "2 . 1 2 . 3 . 1", 0.13f, 0.5f}}};
    WriteBattleTrack(output, 1, score, 0.62f);

    score.m_Voices.insert(score.m_Voices.end(), {{Kick, 0.5f, "0 . . 0 0 . . .", 0.34f},
                                                 {Snare, 0.5f, ". . 0 . . . 0 . | . . 0 . . . 0 0", 0.34f},
                                                 {Pluck, 0.25f, "^1 ^2 ^3 ^2 ^1 ^3 ^2 ^3", 0.09f, 0.7f},
                                                 {Horn, 0.5f, "* . . * . . * - | . . . . . . . .", 0.09f, 0.4f}});
    WriteBattleTrack(output, 2, score, 0.76f);

    score.m_Voices.insert(score.m_Voices.end(),
                          {{Cymbal, 16, "0", 0.22f, 0.3f},
                           {Tick, 0.25f, ". 0", 0.1f, -0.5f},
                           {Horn, 1,
                            "D5 - - A4 D5 E5 F5 - | F5 - - D5 Bb4 - D5 - | C5 - - F5 A5 - G5 F5 | G5 - - - E5 - C5 - |"
                            "D5 - - G5 Bb5 - A5 G5 | F5 - - G5 F5 - D5 - | E5 - - - C#5 - E5 -",
                            0.21f}});
    WriteBattleTrack(output, 3, score, 0.86f);
}
