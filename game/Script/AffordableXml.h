#pragma once

#include <string_view>

/// Whether the XML reader can be given this text. The reader frees nested elements by recursion, expands whatever
/// entities a document type declares, and takes quadratic time for the attributes of a tag and the lines of a text.
/// No script that a person writes comes near these bounds. It says nothing about whether the text is well-formed.
bool IsAffordableXml(std::string_view xml);
