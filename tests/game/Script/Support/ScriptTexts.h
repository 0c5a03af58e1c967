#pragma once

#include "tests/Support/Texts.h"

#include <string>

/// Pieces of script XML. In expressions a single quote stands for a double one, and '<' needs no escape.
namespace ScriptTexts
{
/// `Element("Commands Lifetime='0'", children)`
std::string Element(const std::string& nameAndAttributes, const std::string& content);

std::string Expression(std::string text);
std::string Parameter(const std::string& name, const std::string& expression);
std::string Condition(const std::string& expression, const std::string& nested = "");

/// A command that logs a word, or the value of a string expression.
std::string Say(const std::string& word, int lifetime = 1);
std::string Log(const std::string& expression, int lifetime = 1);

std::string Set(const std::string& variable, const std::string& expression, int lifetime = 1);
std::string StartTimer(const std::string& name, int limit);
std::string Destruct(const std::string& name);

/// Writes a plain script file with these elements under its root.
void WriteScript(const std::string& name, const std::string& elements);

/// The bytes of a compressed script file.
std::string Compressed(const std::string& xml);

using Testing::Repeated;
} // namespace ScriptTexts
