#include "COMMON/Datatypes/Exception.h"
#include "content/Generator/Sounds/Score.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

using namespace Instruments;

namespace
{
/// How much of a frequency there is in a stretch of a clip.
double Strength(const cClip& clip, double hertz, float from, float to)
{
    std::complex<double> sum;
    for (size_t i = cClip::ToFrames(from); i < cClip::ToFrames(to); ++i)
    {
        const cClip::cFrame frame = clip.GetFrames().at(i);
        sum += std::polar(1.0, 2 * std::numbers::pi * hertz * i / CLIP_RATE) * static_cast<double>(frame.x + frame.y);
    }
    return std::abs(sum);
}

TEST(Score, NotesHaveTheirConcertPitch)
{
    EXPECT_FLOAT_EQ(NoteToHertz("A4"), 440);
    EXPECT_NEAR(NoteToHertz("C4"), 261.626, 0.001);
    EXPECT_NEAR(NoteToHertz("Bb1"), 58.270, 0.001);
    EXPECT_NEAR(NoteToHertz("F#5"), 739.989, 0.001);
    for (const char* name : {"", "A", "H2", "Ax4", "A44"})
        EXPECT_THROW(NoteToHertz(name), cException) << name;
}

TEST(Score, InstrumentsAreInTuneToFiveCents)
{
    for (const cInstrument instrument : {Pad, Chime, Flute, Horn, Pluck, Drone, Growl, Timpani})
    {
        const cClip note = instrument(220, 2);
        const auto strengthAt = [&](int cents) { return Strength(note, 220 * std::exp2(cents / 1200.0), 0.1f, 1.5f); };
        int strongest = -60;
        for (int cents = -60; cents <= 60; cents += 5)
            strongest = strengthAt(cents) > strengthAt(strongest) ? cents : strongest;
        EXPECT_NEAR(strongest, 0, 5);
    }
}

TEST(Score, PatternsRepeatAndFollowTheChords)
{
    const cClip clip = cScore{60, 4, {"A2 A3", "D2 E4"}, {{Growl, 1, "1 - | . ^0", 1}}}.Perform();
    const double expected[] = {220, 220, 0, 220, 329.63, 329.63, 0, 146.83};
    for (int beat = 0; beat < 8; ++beat)
    {
        const auto start = static_cast<float>(beat);
        for (const double hertz : {220.0, 329.63, 146.83})
            EXPECT_EQ(Strength(clip, hertz, start + 0.1f, start + 0.5f) > 2000, hertz == expected[beat]) << beat;
    }
}
} // namespace
