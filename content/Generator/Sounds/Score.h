#pragma once

#include "content/Generator/Sounds/Instruments.h"

#include <string_view>

/// The frequency of a note such as "A4" (440 Hz), "Bb2" or "F#5". Throws for anything else.
float NoteToHertz(std::string_view name);

/// What one instrument plays: a pattern of equal steps, repeated to the end of the piece. Its words are:
///
///     A4   that note                     0, 1, 2...  that note of the chord, from the bass up
///     .    a rest                        ^1          the same, an octave higher
///     -    the note before, held on      *           the whole chord without its bass
///     |    nothing; a bar line for the reader
struct cVoice
{
    cInstrument m_Instrument;
    float m_BeatsPerStep;
    std::string_view m_Pattern;
    float m_Gain;
    float m_Pan = 0; ///< Successive notes fall this far to the right and to the left in turn.
    float m_FirstBeat = 0;
};

/// A piece of music: a run of chords, and the voices that play over them.
struct cScore
{
    float m_BeatsPerMinute;
    float m_BeatsPerChord;
    std::vector<std::string_view> m_Chords; ///< Each is its notes from the bass up, such as "D2 A3 D4 F4".
    std::vector<cVoice> m_Voices;

    /// Up to the end of the last chord.
    float GetSeconds() const;

    /// Lasts until the last note has died away.
    cClip Perform() const;
};
