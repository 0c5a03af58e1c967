#pragma once

#include <span>
#include <string>
#include <string_view>

class cCanvas;
class cClip;
class cSceneBuilder;

/// The program directory that jobs write into. Names are relative to it, such as "gfx/textures/hull.dds"; folders are
/// created as needed, and a failure throws.
class cOutput
{
public:
    explicit cOutput(std::string directory) : m_Directory(std::move(directory)) {}

    void Write(std::string_view name, std::span<const std::byte> bytes) const;

    /// A name that ends in ".dds" gives a texture with all its mip levels; any other gives a TGA file, which suits the
    /// interface.
    void Write(std::string_view name, const cCanvas& picture) const;

    /// A name that ends in ".mp2" gives Layer II in stereo; any other gives a WAVE file in mono.
    void Write(std::string_view name, const cClip& clip) const;

    /// Exports a model.
    void Write(std::string_view name, const cSceneBuilder& scene) const;

    /// The same without coarser levels, in which a large ball would show dents and torn seams.
    void WriteInFullDetail(std::string_view name, const cSceneBuilder& scene) const;

private:
    std::string PreparePath(std::string_view name) const;

    std::string m_Directory;
};
