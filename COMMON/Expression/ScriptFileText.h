#pragma once

#include "COMMON/Nomfc/CString.h"

#include <string>
#include <string_view>

// A script file as the game reads it: plain XML text when it begins with "<script" in any case, and otherwise packed,
// a 32-bit little-endian length and a zlib stream. An editor that reads more than this (a text behind a byte-order
// mark, say) tells its author what the game will make of the file.

bool IsPlainScriptText(std::string_view bytes);

/// Unpacks a packed file's bytes into `text`, which then holds what could be unpacked. Returns zlib's result: Z_OK,
/// or the error that the game logs. A stated length beyond the largest script, or a stream that would unpack to more
/// than such streams can, is refused before anything is made.
int UnpackScriptText(std::string_view bytes, std::string& text);

/// The game's line for a file that it cannot unpack, "ZLib Error: -5 Script: name", and why: none of it runs.
CString TellUnpackFailure(int result, const CString& name, std::string_view bytes);
