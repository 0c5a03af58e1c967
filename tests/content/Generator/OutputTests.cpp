#include "content/Generator/Output.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace
{
constexpr std::array<std::byte, 1> BYTES{std::byte{7}};

void WriteAll(std::initializer_list<const char*> names, const char* list, const char* otherList)
{
    const cOutput output(".");
    for (const char* name : names)
        output.Write(name, BYTES);
    output.RemoveLeftovers(list, otherList);
}
} // namespace

TEST(GeneratorOutput, AWholeRunRemovesWhatTheRunBeforeItWroteAndItDidNotAndNothingElse)
{
    Testing::WriteFile("gfx/placed by hand.tga", "mine");
    WriteAll({"gfx/old.tga", "gfx/kept.tga", "gfx/moved.tga"}, ".content-files", ".interface-files");
    WriteAll({"gfx/moved.tga"}, ".interface-files", ".content-files");

    WriteAll({"gfx/kept.tga", "gfx/new.tga"}, ".content-files", ".interface-files");

    EXPECT_FALSE(std::filesystem::exists("gfx/old.tga")) << "renamed or dropped since the run before";
    for (const char* kept : {"gfx/kept.tga", "gfx/new.tga", "gfx/moved.tga", "gfx/placed by hand.tga"})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;

    Testing::WriteFile(".content-files", "../outside.tga\n/etc/outside.tga\n");
    Testing::WriteFile("../outside.tga", "not the generator's");
    WriteAll({}, ".content-files", ".interface-files");
    EXPECT_TRUE(std::filesystem::exists("../outside.tga")) << "a list names nothing outside its folder";
    std::filesystem::remove("../outside.tga");
}
