#include "COMMON/Platform/Media/SoundtrackReader.h"

#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Testing;

TEST(SoundtrackReader, ResampledSoundArrivesToItsLastSample)
{
    RunFfmpeg("-f lavfi -i 'aevalsrc=0.5:s=22050:d=1' -c:a pcm_s16le flat.wav");
    const auto reader = cSoundtrackReader::Open("flat.wav", 44100);
    ASSERT_TRUE(reader);

    std::vector<int16_t> samples;
    std::vector<int16_t> piece(1000);
    while (const size_t count = reader->Read(std::as_writable_bytes(std::span(piece))))
        samples.insert(samples.end(), piece.begin(), piece.begin() + static_cast<ptrdiff_t>(count / sizeof(int16_t)));

    // Mono reaches both sides 3 dB down.
    ASSERT_EQ(samples.size(), 2u * 44100);
    EXPECT_NEAR(samples[samples.size() - 100], 16384 / std::sqrt(2), 50);
}
