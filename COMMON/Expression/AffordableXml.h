#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// What, if anything, makes a text too costly to give to the XML reader.
enum class eXmlCost
{
    Affordable,
    TooManyElements,
    TooCostly,
};

/// The verdict on a text, and where the scan stopped when it is not affordable.
struct cXmlWeight
{
    eXmlCost m_Cost = eXmlCost::Affordable;
    int m_Line = 0;           ///< Counted from 1.
    std::string_view m_Cause; ///< What was too much, as a sentence; empty when affordable.
};

/// Whether the game's XML reader can be given this text. The reader frees nested elements by recursion, expands
/// whatever entities a document type declares, and takes quadratic time for a long token: a text between line breaks, a
/// tag with its attributes, a comment or a processing instruction. Its document takes some hundreds of bytes for each
/// element, so a caller that keeps only so many refuses the rest here, before any is built; elements of the
/// `uncounted` names, in any case, are left out of that count, as the caller keeps them in other ways. No script that
/// a person writes comes near these bounds. It says nothing about whether the text is well-formed.
cXmlWeight WeighXml(std::string_view xml, int64_t maxElements, std::span<const std::string_view> uncounted = {});

/// How deep the XML reader nests elements, the root at depth 1, before a text is too costly to give to it.
constexpr int MAX_XML_DEPTH = 1024;

/// The most elements of a script that become nodes of its tree.
constexpr int64_t MAX_SCRIPT_NODES = 1'000'000;

/// The most bytes that a script file may have, packed or unpacked.
constexpr size_t MAX_SCRIPT_FILE_SIZE = 64 << 20;

/// WeighXml with the bounds of a script tree, whose root and parameters are no nodes. The game reads no script that
/// this refuses, so an editor refuses it too.
cXmlWeight WeighScriptXml(std::string_view xml);
