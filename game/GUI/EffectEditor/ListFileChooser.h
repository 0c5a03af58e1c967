#pragma once

#include "game/GUI/EffectEditor/FileChooser.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class cVellocControl;
class cVellocListBox;
class cVellocScreen;

/// The game's file chooser: a list, over the effect editor, of the files below the program directory that have the
/// asked extension, in name order. The game cannot stand still in a dialog while the developer chooses, so a call
/// opens the list and answers false; OK closes it and calls back whoever asked, and the next call answers with the
/// choice. A click marks a row, in a list of several files one row more. The screen that holds its controls hands it
/// their events.
class cListFileChooser final : public cFileChooser
{
public:
    /// The screen holds the chooser's controls, FCImage, FCText, FCListBox, FCScrollBar, FCOkButton and
    /// FCCancelButton; without them it chooses nothing.
    cListFileChooser(const cVellocScreen& screen, std::function<void()> onChosen);

    bool ChooseFiles(tArray<CString>& files, const CString& title, const CString& extension, bool multiple) override;

    bool IsOpen() const;
    /// Closes the list without a choice.
    void Cancel() override;
    /// A row of FCListBox was clicked.
    void OnRow();
    void OnOk();

    /// Relative to the root, with forward slashes, in name order; the extension is matched in any case.
    static std::vector<CString> FindFiles(const std::filesystem::path& root, std::string_view extension);

    /// The rows of the list, as they are marked.
    static constexpr const char* MARK = "* ";

private:
    void Open(const tArray<CString>& offered, const CString& title, const CString& extension, bool multiple);
    void Close();
    void ShowRows();

    std::vector<cVellocControl*> m_Controls;
    cVellocListBox* m_List = nullptr;
    std::function<void()> m_OnChosen;

    std::vector<CString> m_Files;
    std::vector<bool> m_Marked;
    bool m_Multiple = false;
    std::optional<tArray<CString>> m_Choice;
};
