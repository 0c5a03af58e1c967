#pragma once

/// What the explorer says to its user.
namespace Texts
{
constexpr const char* TITLE = "Paramscope";
constexpr const char* UNTITLED = "Untitled";
constexpr const char* READY = "Ready";
constexpr const char* LOADING = "Loading file...";
constexpr const char* LINE_INDICATOR = "LN %d";
constexpr const char* INVALID_FILE_TYPE = "Invalid file type, unable to extract valid data.";
constexpr const char* CANNOT_OPEN = "Unable to open the file %s.";
constexpr const char* UNKNOWN_FIELD_TYPE = "[%4x] Warning -- Unknown field type %d.\n";
constexpr const char* MISLEADING_TEXT = "This file holds a name or a string that its text does not show faithfully.\n"
                                        "Saving would change it, so Save will ask for a file.";
constexpr const char* UNSHOWABLE_TEXT = "%s is not shown, for its text could not be saved again:\n%s";
constexpr const char* FOREIGN_CHARACTER = "The text holds a character that a parameter file cannot hold at line: %d";
constexpr const char* NO_SUCH_FILE = "%s\nFile not found. Choose a file that exists.";
constexpr const char* REPLACE_FILE = "%s already exists.\nDo you want to replace it?";
constexpr const char* DISCARD_CHANGES = "The text has changes that are not saved. Discard them?";

constexpr const char* PARSING = "Parsing...";
constexpr const char* WRITING = "Writing data to file...";
constexpr const char* FREEING = "Free memory...";
constexpr const char* CANNOT_SAVE = "error: Unable to save the file, file could be in use.";

// The parser's errors, each of which is followed by a line number.
constexpr const char* QUOTE_EXPECTED = "error: String cannot have multiple lines, quote \" expected at line: ";
constexpr const char* INVALID_NUMBER = "error: Invalid number at line: ";
constexpr const char* NUMBER_EXPECTED = "error: Number expected at line: ";
constexpr const char* COMMA_EXPECTED = "error: Comma ',' expected for next item at line: ";
constexpr const char* ASSIGNMENT_EXPECTED = "error: Assignment '=' expected at line: ";
constexpr const char* BRACKET_EXPECTED = "error: Ending of block ' ] ' expected at line: ";
constexpr const char* LEFT_BRACE_EXPECTED = "error: Left brace expected ' { ' at line: ";
constexpr const char* TEXT_AFTER_BRACKET = "error: End of line <ENTER> expected after ' ] 'at line: ";
constexpr const char* RIGHT_BRACE_EXPECTED = "error: Right brace expected ' } ' at line: ";
constexpr const char* TEXT_AFTER_LEFT_BRACE = "error: End of line <ENTER> expected after ' { 'at line: ";
constexpr const char* TEXT_AFTER_RIGHT_BRACE = "error: End of line <ENTER> expected after ' } 'at line: ";
constexpr const char* UNSUPPORTED_KEY = "error: Unsupported left value located at line: ";
constexpr const char* TEXT_TOO_LONG = "error: Name or value longer than 259 characters at line: ";
constexpr const char* NESTED_TOO_DEEPLY = "error: Sections are nested too deeply at line: ";
} // namespace Texts
