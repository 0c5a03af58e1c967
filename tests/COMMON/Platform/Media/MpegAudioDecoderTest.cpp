#include "COMMON/Platform/Media/MpegAudioDecoder.h"

#include "tests/COMMON/Platform/Media/Support/Encoding.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Testing;
using namespace std::string_literals;

namespace
{
constexpr size_t PCM_PER_FRAME = 1152 * sizeof(int16_t);

/// At 48 kHz no frame is padded.
constexpr size_t FRAME_BYTES = 384;
const std::string OPTIONS = "-ar 48000 -b:a 128k ";

std::string Encode(const std::string& name, const std::string& options)
{
    EncodeTone(name, 1000, 0.5, OPTIONS + options);
    return ReadFile(name);
}

std::string ReadAll(cMpegAudioDecoder& decoder)
{
    std::string pcm;
    std::string piece(1001, '\0');
    while (const size_t count = decoder.Read(std::as_writable_bytes(std::span(piece))))
        pcm.append(piece, 0, count);
    return pcm;
}

cMpegAudioDecoder Open(const std::string& file, size_t offset)
{
    const auto read = [&file](size_t from, std::span<std::byte> out) {
        const std::string_view rest = std::string_view(file).substr(std::min(from, file.size()));
        const size_t count = std::min(out.size(), rest.size());
        std::memcpy(out.data(), rest.data(), count);
        return count;
    };
    return {read, file.size(), offset};
}

std::string Decode(const std::string& file)
{
    cMpegAudioDecoder decoder = Open(file, 0);
    return ReadAll(decoder);
}
} // namespace

TEST(MpegAudioDecoder, PassesOverWhatItCannotPlay)
{
    const std::string file = Encode("a.mp2", "-c:a libtwolame -error_protection 1");
    const std::string longer = file + file + file + file + file + file + file;
    const std::string layer3 = Encode("a.mp3", "-id3v2_version 0 -write_xing 0");
    const size_t frames = file.size() / FRAME_BYTES;
    std::string wrongChecksum = file;
    wrongChecksum[5 * FRAME_BYTES + 4] ^= 0x55;

    const std::tuple<const char*, std::string, size_t> cases[] = {
        {"whole", file, frames},
        {"longer than what is read at a time", longer, 7 * frames},
        {"tag holding frames", "ID3\3\0\0\0\0\6\0"s + file.substr(0, 2 * FRAME_BYTES) + file, frames},
        {"false header", "\xFF\xFD\x84\xC0 rubbish" + file, frames},
        {"layer III", file + layer3 + file, 2 * frames},
        {"wrong checksum", wrongChecksum, frames - 1},
        {"cut short", file.substr(0, file.size() - 10), frames - 1},
        {"no frame", "rubbish", 0},
    };
    for (const auto& [name, bytes, expectedFrames] : cases)
        EXPECT_EQ(Decode(bytes).size(), expectedFrames * PCM_PER_FRAME) << name;
}

TEST(MpegAudioDecoder, RewindsToTheFirstByteAndLeavesNothingBehind)
{
    const std::string file = Encode("a.mp2", "");
    const std::string whole = Decode(file);
    cMpegAudioDecoder decoder = Open(file, 2 * FRAME_BYTES - 100);
    EXPECT_EQ(decoder.Tell(), 2 * FRAME_BYTES);

    std::byte some[3000];
    decoder.Read(some);
    decoder.Rewind();

    EXPECT_TRUE(ReadAll(decoder) == whole);
}

TEST(MpegAudioDecoder, DecodesLayerOne)
{
    // Mono, 32 kbit/s at 32 kHz; the lowest band has four-bit samples, all at their highest.
    const std::string frame =
        "\xFF\xFF\x18\xC0\x30"s + std::string(15, '\0') + "\x1B" + std::string(6, '\xBB') + std::string(21, '\0');
    const std::string pcm = Decode(frame + frame + frame);

    EXPECT_EQ(pcm.size(), 3 * 384 * sizeof(int16_t));
    EXPECT_NE(pcm.find_first_not_of('\0'), std::string::npos);
}
