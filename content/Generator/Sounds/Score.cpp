#include "content/Generator/Sounds/Score.h"

#include "COMMON/Datatypes/Exception.h"
#include "content/Generator/Dice.h"

#include <algorithm>
#include <map>

namespace
{
using cWords = std::vector<std::string_view>;

constexpr float CONCERT_PITCH = 440;
constexpr int CONCERT_SEMITONE = 4 * 12 + 9;

/// Players never strike two notes quite alike.
constexpr float SOFTEST_TOUCH = 0.82f;

cWords SplitWords(std::string_view text)
{
    constexpr std::string_view GAPS = " |";
    cWords words;
    for (size_t start = text.find_first_not_of(GAPS); start != text.npos; start = text.find_first_not_of(GAPS, start))
        start += words.emplace_back(text.substr(start, text.find_first_of(GAPS, start) - start)).size();
    return words;
}

std::vector<float> GetPitches(std::string_view word, const cWords& chord)
{
    std::vector<float> pitches;
    if (word == "*")
        std::transform(chord.begin() + 1, chord.end(), std::back_inserter(pitches), NoteToHertz);
    else if (word[0] >= 'A' && word[0] <= 'G')
        pitches = {NoteToHertz(word)};
    else if (word != "." && word != "-")
        pitches = {NoteToHertz(chord.at(word.back() - '0')) * (word[0] == '^' ? 2.0f : 1.0f)};
    return pitches;
}

float GetBeats(const cScore& score)
{
    return score.m_BeatsPerChord * static_cast<float>(score.m_Chords.size());
}

void PerformVoice(const cScore& score, const cVoice& voice, cDice& dice, cClip& mix)
{
    const cWords pattern = SplitWords(voice.m_Pattern);
    const float secondsPerBeat = 60 / score.m_BeatsPerMinute;
    const auto stepCount = FloatToInt<size_t>((GetBeats(score) - voice.m_FirstBeat) / voice.m_BeatsPerStep);

    std::map<std::pair<float, float>, cClip> notes; // By pitch and length, for most come again and again.
    float pan = voice.m_Pan;
    for (size_t step = 0; step < stepCount; ++step)
    {
        size_t end = step + 1;
        while (end < stepCount && pattern[end % pattern.size()] == "-")
            ++end;
        const float held = static_cast<float>(end - step) * voice.m_BeatsPerStep * secondsPerBeat;
        const float beat = voice.m_FirstBeat + static_cast<float>(step) * voice.m_BeatsPerStep;
        const cWords chord = SplitWords(score.m_Chords[FloatToInt(beat / score.m_BeatsPerChord)]);

        for (const float hertz : GetPitches(pattern[step % pattern.size()], chord))
        {
            const auto [note, isNew] = notes.try_emplace({hertz, held});
            if (isNew)
                note->second = voice.m_Instrument(hertz, held);
            mix.Add(note->second, beat * secondsPerBeat, voice.m_Gain * dice.Between(SOFTEST_TOUCH, 1), pan);
            pan = -pan;
        }
    }
}
} // namespace

float NoteToHertz(std::string_view name)
{
    constexpr std::string_view KEYBOARD = "C D EF G A B";

    const bool isAltered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
    if (name.size() != (isAltered ? 3 : 2) || name[0] < 'A' || name[0] > 'G' || name.back() < '0' || name.back() > '9')
        throw cException(CStringFormat("%s is no note", name));

    const int shift = isAltered ? (name[1] == '#' ? 1 : -1) : 0;
    const int semitone = 12 * (name.back() - '0') + static_cast<int>(KEYBOARD.find(name[0])) + shift;
    return CONCERT_PITCH * Pow(2.0f, static_cast<float>(semitone - CONCERT_SEMITONE) / 12);
}

float cScore::GetSeconds() const
{
    return GetBeats(*this) * 60 / m_BeatsPerMinute;
}

cClip cScore::Perform() const
{
    cClip mix(GetSeconds());
    cDice dice(1);
    for (const cVoice& voice : m_Voices)
        PerformVoice(*this, voice, dice, mix);
    return mix;
}
