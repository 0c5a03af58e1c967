#pragma once

#include "content/Generator/Pictures/PictureFiles.h"

#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>

class cClip;
class cSceneBuilder;

/// The program directory that jobs write into. Names are relative to it, such as "gfx/textures/hull.dds"; folders are
/// created as needed, and a failure throws. It keeps the names that it was given, so that a later run can tell what an
/// earlier one left behind.
class cOutput
{
public:
    explicit cOutput(std::string directory) : m_Directory(std::move(directory)) {}

    void Write(std::string_view name, std::span<const std::byte> bytes) const;

    /// A name that ends in ".dds" gives a texture with all its mip levels, in blocks unless `pixels` says otherwise;
    /// any other gives a TGA file of 32-bit pixels. What blocks would spoil keeps every pixel: fonts, cursors, buttons,
    /// labels, icons, glows, rings and the interface's other small pictures are TGA files, for blocks would smear their
    /// sharp edges, thin lines and letters, band their faint glows and tint their premultiplied edges; ramps that are
    /// looked up by a direction take eDdsPixels::Exact; and so would a normal map, whose directions blocks would bend.
    /// The interface's large panels, fields and backdrops (StoredLookFile) are dark glass and shade whose few lit edges
    /// a block's four colours keep, and take blocks. The loading pictures stay TGA files, for the loading screen
    /// chooses among them by that name.
    void Write(std::string_view name, const cCanvas& picture, eDdsPixels pixels = eDdsPixels::Blocks) const;

    /// A name that ends in ".mp2" gives Layer II in stereo; any other gives a WAVE file in mono.
    void Write(std::string_view name, const cClip& clip) const;

    /// Exports a model.
    void Write(std::string_view name, const cSceneBuilder& scene) const;

    /// The same without coarser levels, in which a large ball would show dents and torn seams.
    void WriteInFullDetail(std::string_view name, const cSceneBuilder& scene) const;

    /// After a run of every job: removes what the last such run listed in `list` and this one did not write (a picture
    /// renamed or dropped since), unless the other run's `otherList` names it, and lists what this one wrote. A build
    /// folder then holds what a clean build would.
    void RemoveLeftovers(std::string_view list, std::string_view otherList) const;

private:
    std::string PreparePath(std::string_view name) const;

    std::string m_Directory;
    mutable std::mutex m_Lock;
    mutable std::set<std::string, std::less<>> m_Written;
};
