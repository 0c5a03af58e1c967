#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

/// Answers which switches, written /name, /name=value or /name value, the program was started with.
///
/// Names are matched as substrings and without regard to case: "load" is found in "/LoadGame".
class cCommandLine : public tSingleton<cCommandLine>
{
public:
    /// Takes the arguments of main, less the program's own path.
    void SetArguments(int argc, const char* const* argv);

    /// Puts another text in place of the arguments; an empty one brings them back.
    void SetText(const CString& text) { m_Text = text; }

    /// The text that the queries read.
    const CString& GetText() const { return m_Text.IsEmpty() ? m_Arguments : m_Text; }

    bool HasOption(const CString& name) const;

    /// What follows the first '=' behind the switch, trimmed; empty if either is missing. The value
    /// ends at the next '/', unless `quoted` asks for one between double quotes and there is one.
    /// A switch whose name is followed by a blank and then by no other switch has a value of its own: the
    /// text up to the next switch, slashes and blanks included, as in "/StartLevel game_inf/Levels/a.inf". A path
    /// from the root, "/Load /home/me/game.dat", is such a value too: its first word is no switch's name, while in
    /// "/Load /StartLevel a/b.inf" /Load has no value of its own.
    /// A Debug build reports a missing switch or '=' to ErrorLog: ask HasOption first.
    CString GetOptionText(const CString& name, bool quoted = false) const;
    CString GetOptionString(const CString& name, bool quoted = false) const { return GetOptionText(name, quoted); }

    /// 0 for a value that is missing or no number.
    int GetOptionInt(const CString& name) const;
    float GetOptionFloat(const CString& name) const;

private:
    size_t FindOption(const CString& name) const;
    /// The value of "/name value", from what follows the name; false if the text is no such value.
    static bool ReadSpacedValue(std::string_view afterName, CString& value);

    CString m_Arguments;
    CString m_Text;
};
