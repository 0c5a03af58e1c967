#pragma once

#include "COMMON/Nomfc/CString.h"

#include <filesystem>

class cIAItem;
class cIASection;

// Where an item of a parameter file was written, for an error that points the player to it.

/// A file's name as a message shows it: with forward slashes, and without the ways up of an include.
CString ShownFileName(const CString& name);

/// ShownFileName's form, relative to `folder` (the working directory if empty), with each folder and file that exists
/// spelt as on the disk, so that a shell finds it however the game lower-cased the name. A name that the disk holds
/// elsewhere, or that is absolute, is shown as it stands.
CString ShownFileNameOnDisk(const CString& name, const std::filesystem::path& folder = {});

/// The file that holds the item, an included file's own rather than the one that includes it, with forward slashes
/// and without the ways up of its include; for an item that keeps no file, the file of the section that holds it.
CString ItemFileName(const cIAItem& item, const cIASection& holder);

/// "line N: " for an item of a text; empty for one of the binary form, which keeps no lines.
CString ItemLinePrefix(const cIAItem& item);

/// Throws a cFileException at the file and line of the first number of the section, or of a section within it, that
/// is infinite or none: a reader that turns it into a whole number would get no defined value. `rootName` names the
/// holder of the items that stand outside every section ("the level"); the others are named by their section.
void RequireFiniteNumbers(const cIASection& section, const CString& rootName);

/// "file, line N, the item NAME": where a player finds the item. Without the line for an item of the binary form, and
/// with the holder's file for one that keeps none.
CString ItemPlace(const cIAItem& item, const cIASection* holder = nullptr);

/// "file, the section A/B from line N": the file of the section's tree, the names of the sections that lead to it, and
/// the line of its first item, if it has one.
CString SectionPlace(const cIASection& section);
