#include "COMMON/Platform/Media/CodecLibrary.h"

#include "tests/COMMON/Platform/Media/Support/WithoutCodecs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using testing::HasSubstr;

namespace
{
void ExpectUnavailable(const std::vector<std::string>& fileNames, const std::string& missing)
{
    try
    {
        cCodecLibrary::Open(fileNames);
        ADD_FAILURE() << "opened without " << missing;
    }
    catch (const cCodecUnavailable& error)
    {
        EXPECT_THAT(error.what(), HasSubstr(missing));
    }
}
} // namespace

TEST(CodecLibrary, WhatCannotBeOpenedOrFoundIsNamed)
{
    ExpectUnavailable({"libm.so.6", "libbrellomont-absent.so.1"}, "libbrellomont-absent.so.1");
    ExpectUnavailable({"libm.so.6"}, "av_channel_layout_default");

    // The libraries themselves, less one.
    std::vector<std::string> withoutScaler = cCodecLibrary::GetFileNames();
    std::erase_if(withoutScaler, [](const std::string& name) { return name.starts_with("libswscale."); });
    ExpectUnavailable(withoutScaler, "sws_freeContext");
}

TEST(CodecLibrary, WithoutTheLibrariesEveryCallFails)
{
    Testing::ExpectWithoutCodecs([] {
        const auto fails = [] {
            try
            {
                cCodecLibrary::Get();
                return false;
            }
            catch (const cCodecUnavailable&)
            {
                return true;
            }
        };
        OpenCodecsInBackground();
        const bool first = fails();
        const bool again = fails();
        return first && again;
    });
}

TEST(CodecLibrary, ThreadsThatAskAtOnceShareOneTable)
{
    constexpr int THREADS = 8;
    OpenCodecsInBackground();
    std::vector<const cCodecLibrary*> seen(THREADS);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < THREADS; ++i)
            threads.emplace_back([&seen, i] { seen[i] = &cCodecLibrary::Get(); });
    }
    for (const cCodecLibrary* library : seen)
        EXPECT_EQ(library, seen.front());
    EXPECT_NE(seen.front()->avcodec_find_decoder_by_name("mp2"), nullptr);
}
