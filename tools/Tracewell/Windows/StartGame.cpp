#include "tools/Tracewell/Windows/StartGame.h"

#include "tools/Tracewell/CommandWords.h"

#include <vector>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
wxString FindInSearchPath(const wxString& name)
{
    wxPathList folders;
    folders.AddEnvList("PATH");
    return folders.FindAbsoluteValidPath(name);
}

bool Execute(const wxArrayString& words, const wxString& folder)
{
    std::vector<const wchar_t*> arguments;
    for (const wxString& word : words)
        arguments.push_back(word.wc_str());
    arguments.push_back(nullptr);

    // In a group of its own, the game outlives a Ctrl+C that ends the debugger.
    wxExecuteEnv environment;
    environment.cwd = folder;
    return wxExecute(arguments.data(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, nullptr, &environment) > 0;
}
} // namespace

bool StartGame(const wxString& text)
{
    wxArrayString words;
    if (wxFileExists(text))
        words.push_back(text);
    else
    {
        for (const std::string& word : SplitCommandWords(text.utf8_string()))
            words.push_back(wxString::FromUTF8(word));
    }
    if (words.empty())
        return false;

    const wxFileName program(wxFileName(words[0]).GetAbsolutePath());
    const bool isNearby = words[0].Contains("/") || program.FileExists();
    words[0] = isNearby ? program.GetFullPath() : FindInSearchPath(words[0]);

    // The start itself would fail unheard, in the new process.
    return wxFileExists(words[0]) && wxIsExecutable(words[0]) &&
           Execute(words, isNearby ? program.GetPath() : wxString());
}
