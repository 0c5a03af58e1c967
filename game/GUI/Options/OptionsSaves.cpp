#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/Settings/Options.h"

#include <fmt/printf.h>

#include <algorithm>
#include <filesystem>

namespace
{
constexpr const char* EMPTY_LINE = "%d. #t50#....................................................";
/// The labels of the game's own slots while they are empty.
constexpr const char* OWN_SLOT_LABELS[] = {"1. #t50##iC_OPT_48#", "2. #t50##iC_OPT_49#", "3. #t50##iQuickSaveSlot#"};
constexpr int FIRST_PLAYER_LINE = 3;
constexpr int MAX_SAVE_NAME = 60;
/// The tab of the line texts, where the name stands and the name field lies.
constexpr float NAME_OFFSET = 50;
/// What a name leaves free before the list's right edge, which would cut its last letter.
constexpr float NAME_END_ROOM = 6;

CString Translate(const CString& text)
{
    return cLanguageServer::Get().Translate(text);
}

/// Why the chosen save could not be loaded. The chosen line of the list already names the file, so a fault of that
/// file says only what is wrong with it: with its name too, a long name took a third line in the page's two.
CString LoadFailureText(const std::exception& error, const CString& saveFile)
{
    const auto* fileError = dynamic_cast<const cFileException*>(&error);
    if (!fileError || fileError->GetFileName() != saveFile || fileError->GetDetail().IsEmpty())
        return CString(cOptionsScreen::STATUS_COLOUR) + error.what();
    std::string detail = fileError->GetDetail().Str();
    if (detail.front() >= 'a' && detail.front() <= 'z')
        detail.front() = static_cast<char>(detail.front() - 'a' + 'A');
    return CString(cOptionsScreen::STATUS_COLOUR) + CString(detail);
}

/// The names of the folder's files "*.dat", sorted as the path resolver matches names, without regard to case.
std::vector<CString> ListSaveFolder(const CString& folder)
{
    std::error_code error;
    const std::filesystem::path path = Os::ResolvePath(folder.Str());
    std::filesystem::directory_iterator entry(path, error);
    if (error)
        throw cException("#iC_OPT_47#");
    std::vector<CString> names;
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error))
    {
        const CString name = entry->path().filename().string();
        if (!entry->is_directory(error) && StringToLower(name).EndsWith(".dat"))
            names.push_back(name);
    }
    std::ranges::sort(names, [](const CString& a, const CString& b) {
        const CString lowerA = StringToLower(a);
        const CString lowerB = StringToLower(b);
        return lowerA == lowerB ? a < b : lowerA < lowerB;
    });
    return names;
}
} // namespace

int cOptionsScreen::SlotFromFileName(const CString& fileName)
{
    const std::string_view name = fileName.Str();
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.size() < 3 || !digit(name[0]) || !digit(name[1]) || name[2] != ' ')
        return -1;
    const int slot = (name[0] - '0') * 10 + (name[1] - '0');
    return slot == 0 ? -1 : slot;
}

CString cOptionsScreen::SaveNameFromFileName(const CString& fileName)
{
    const std::string_view name = fileName.Str();
    if (name.size() < 7)
        return {};
    const std::string_view saveName = name.substr(3, name.size() - 7);
    return CString(IsUtf8(saveName) ? TextFromUtf8(saveName) : std::string(saveName));
}

CString cOptionsScreen::SaveLineText(int slot, const CString& name, const cVellocListBox& list)
{
    cText& printer = cText::Get();
    printer.SelectFont(list.GetFont());
    const float room = list.GetArea().GetRect().width - NAME_OFFSET - NAME_END_ROOM;
    return fmt::sprintf("%d. #t50#%s", slot, CutToWidth(Translate(name).Str(), room, printer));
}

bool cOptionsScreen::IsValidSaveName(const CString& name)
{
    const std::string_view text = name.Str();
    if (text.empty() || text.size() > MAX_SAVE_NAME || text.front() == '.')
        return false;
    return std::ranges::none_of(text, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

void cOptionsScreen::SetStatus(const CString& text) const
{
    if (m_pStatusLine)
        m_pStatusLine->SetText(text);
}

void cOptionsScreen::EmptySaveNameField() const
{
    if (!m_pSaveNameField)
        return;
    m_pSaveNameField->SetText("");
    m_pSaveNameField->MoveCaretToEnd();
    m_pSaveNameField->UpdateTextLayout();
}

void cOptionsScreen::FillSaveList()
{
    if (!m_pSaveList)
        return;
    StoreSaveLineStart();
    m_aSaveFiles.clear();
    for (const CString& name : ListSaveFolder(m_strSaveFolder))
        if (const int slot = SlotFromFileName(name); slot != -1)
            m_aSaveFiles.push_back({name, slot});

    cVellocListBox& list = *m_pSaveList;
    const int selected = list.GetLineCount() > 0 ? list.m_Cursor : cVellocListBox::NO_LINE;
    list.Clear();
    list.m_Cursor = cVellocListBox::NO_LINE;
    list.SetTopLine(0);
    for (int slot = 1; slot <= SAVE_SLOT_COUNT; ++slot)
    {
        const auto file = std::ranges::find(m_aSaveFiles, slot, &SaveFileEntry::m_Slot);
        if (file != m_aSaveFiles.end())
            list.AddLine(SaveLineText(slot, SaveNameFromFileName(file->m_FileName), list), {}, file->m_FileName);
        else
            list.AddLine(Translate(fmt::sprintf(EMPTY_LINE, slot)), {}, EMPTY_SLOT);
    }
    list.UpdateScrollBar();
    list.m_Cursor = selected;
    for (int line = 0; line < FIRST_PLAYER_LINE; ++line)
        if (list.GetLineKey(line) == EMPTY_SLOT)
            list.m_Lines[static_cast<size_t>(line)] = Translate(OWN_SLOT_LABELS[line]);
    m_bUserSaveSelected = list.m_Cursor >= FIRST_PLAYER_LINE;
    list.SetTopLine(cOptions::Get().SaveLineStart);
}

void cOptionsScreen::OnSaveListClick()
{
    if (!m_pSaveList || m_pSaveList->m_Cursor == cVellocListBox::NO_LINE)
        return;
    const int line = m_pSaveList->m_Cursor;
    if (line == m_nSaveLine && m_fClickFrames < DOUBLE_CLICK_FRAMES)
    {
        m_fClickFrames = NO_RECENT_CLICK;
        OnLoadButton();
        return;
    }
    m_fClickFrames = 0;
    // What was said of the slot chosen before is no word on this one.
    if (line != m_nSaveLine)
        SetStatus("");
    m_nSaveLine = line;
    m_bUserSaveSelected = line >= FIRST_PLAYER_LINE;
}

void cOptionsScreen::OnLoadButton()
{
    if (!m_pSaveList || m_pSaveList->m_Cursor == cVellocListBox::NO_LINE)
        return;
    const CString file = m_pSaveList->GetSelectedKey();
    if (file == EMPTY_SLOT || file.IsEmpty())
    {
        SetStatus(CString(STATUS_COLOUR) + "#iOPT_EMPTY_SLOT#");
        return;
    }
    // The others would play on without it: a load here would split the game.
    if (!cGame::IsSinglePlayer())
    {
        SetStatus(CString(STATUS_COLOUR) + "#iOPT_NO_NETWORK_LOAD#");
        return;
    }
    EmptySaveNameField();
    m_strSaveFile = m_strSaveFolder + file;
    LoadChosenSave();
}

void cOptionsScreen::LoadChosenSave()
{
    cStartScreen* start = m_bFromStartScreen ? cStartScreen::GetIfExists() : nullptr;
    // The start screen and the demo behind it give way only to a save that the load has checked whole, as a level's
    // start and the load itself check it: one that the game refuses leaves the screen up, and the demo, and says why.
    const auto leaveStartScreen = [start] {
        if (!start)
            return;
        // The demo's flight gives its camera back when it stops, which must not happen to the loaded game's.
        if (cCameraAnimator* camera = cCameraAnimator::GetIfExists();
            camera && (camera->m_Playing || camera->m_Recording))
        {
            camera->Stop();
            camera->StopRecording();
        }
        if (start->m_Screen && start->m_Screen->m_Active)
            start->m_Screen->Deactivate();
    };
    try
    {
        cGame::Get().LoadGame(m_strSaveFile, 1, leaveStartScreen);
    }
    catch (const std::exception& error)
    {
        SetStatus(LoadFailureText(error, m_strSaveFile));
        return;
    }
    SetStatus(CString(DONE_COLOUR) + "#iC_OPT_42#");
    cOptions::Get().Load(false);
    if (start)
    {
        if (m_Screen && m_Screen->m_Active)
            m_Screen->Deactivate();
        cGuiHelper& helper = cGuiHelper::Get();
        helper.m_CurrentScreen = helper.m_RequestedScreen = SCREEN_STARMAP;
        if (cVellocScreen* starmap = cGuiHelper::FindScreen(SCREEN_STARMAP))
            starmap->Activate();
    }
    else
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
    cGame::Get().PauseForMenu();
    GameTimerServer().m_Speed = 1;
    GameUI().OnGameSpeedChanged(1);
}

void cOptionsScreen::OnSaveButton()
{
    if (!m_strTypedSaveName.IsEmpty())
    {
        const CString name = m_strTypedSaveName;
        m_strTypedSaveName.Empty();
        SaveToSelectedSlot(name);
        return;
    }
    if (!m_pSaveList)
        return;
    cVellocListBox& list = *m_pSaveList;
    const int line = list.m_Cursor;
    const int top = list.m_TopLine;
    if (line < top)
        list.m_Cursor = cVellocListBox::NO_LINE;
    if (line < top || line == cVellocListBox::NO_LINE)
        return;

    const float height = cText::Get().GetFontHeight(list.GetFont()) * list.GetArea().GetPixelSize().y;
    const cVellocRect area = list.GetArea().GetRect();
    const float y = area.y + static_cast<float>(line - top) * height;
    if (!m_bEnteringSaveName)
        m_strEditLineText = list.GetLineText(line);
    if (m_pFakeText)
    {
        if (auto* fake = KindCast<cVellocText>(m_pFakeText))
            fake->SetText(fmt::sprintf("%d.", line + 1));
        m_pFakeText->GetArea().SetPosition(area.x, y);
        m_pFakeText->Show();
    }
    if (m_pSaveNameField)
    {
        m_pSaveNameField->GetArea().SetPosition(area.x + NAME_OFFSET, y);
        m_pSaveNameField->Show();
        const CString file = list.GetLineKey(line);
        m_pSaveNameField->SetText(file == EMPTY_SLOT ? CString() : SaveNameFromFileName(file));
        m_pSaveNameField->MoveCaretToEnd();
        m_pSaveNameField->UpdateTextLayout();
    }
    list.m_Lines[static_cast<size_t>(line)].Empty();
    if (cVelloc* velloc = cVelloc::Get())
        velloc->SetFocus(m_pSaveNameField);
    m_bEnteringSaveName = true;
}

void cOptionsScreen::OnSaveFieldCommit()
{
    if (m_bEnteringSaveName && m_pSaveNameField && !m_pSaveNameField->GetText().IsEmpty())
        SaveToSelectedSlot(m_pSaveNameField->GetText());
}

void cOptionsScreen::OnSaveFieldFocusLost()
{
    if (!m_bEnteringSaveName)
        return;
    const cVelloc* velloc = cVelloc::Get();
    const cVellocControl* under = velloc ? velloc->GetMouseOverControl() : nullptr;
    if (under && under == m_MenuButtons[6] && m_pSaveNameField)
        m_strTypedSaveName = m_pSaveNameField->GetText();
    else
        CancelSaveNameEntry();
}

void cOptionsScreen::CancelSaveNameEntry()
{
    m_strTypedSaveName.Empty();
    if (m_pSaveList && m_pSaveList->m_Cursor >= 0 && m_pSaveList->m_Cursor < m_pSaveList->GetLineCount())
        m_pSaveList->m_Lines[static_cast<size_t>(m_pSaveList->m_Cursor)] = Translate(m_strEditLineText);
    EmptySaveNameField();
    if (m_pSaveNameField)
        m_pSaveNameField->Hide();
    m_bEnteringSaveName = false;
    if (m_pFakeText)
        m_pFakeText->Hide();
}

void cOptionsScreen::SaveToSelectedSlot(const CString& name)
{
    if (name.IsEmpty() || !m_pSaveList || m_pSaveList->m_Cursor == cVellocListBox::NO_LINE)
        return;
    if (!IsValidSaveName(name))
    {
        // The name would leave the folder or is no file name: the entry stays open for another.
        SetStatus(CString(STATUS_COLOUR) + "#iOPT_BAD_SAVE_NAME#");
        return;
    }
    // Typed in the font's characters, written in UTF-8, as the system names files.
    const CString file = fmt::sprintf("%02d %s.dat", m_pSaveList->m_Cursor + 1, Utf8FromText(name.Str()));
    const CString old = m_pSaveList->GetSelectedKey();
    m_strSaveFile = m_strSaveFolder + file;
    EmptySaveNameField();
    if (m_pSaveNameField)
        m_pSaveNameField->Hide();
    if (m_pFakeText)
        m_pFakeText->Hide();
    try
    {
        cGame::Get().SaveGame(m_strSaveFile);
        SetStatus(CString(DONE_COLOUR) + "#iC_OPT_43#");
        if (old != EMPTY_SLOT && StringToLower(old) != StringToLower(file) && FileExists(m_strSaveFile))
            cGame::DeleteSaveGame(m_strSaveFolder + old);
    }
    catch (const std::exception& error)
    {
        SetStatus(CString(STATUS_COLOUR) + "#iOPT_SAVE_FAILED# " + error.what());
    }
    m_bEnteringSaveName = false;
    try
    {
        FillSaveList();
    }
    catch (const std::exception& error)
    {
        SetStatus(CString(STATUS_COLOUR) + error.what());
    }
}

void cOptionsScreen::OnDeleteButton()
{
    if (!m_pSaveList || m_pSaveList->m_Cursor == cVellocListBox::NO_LINE)
        return;
    const CString file = m_pSaveList->GetSelectedKey();
    if (file == EMPTY_SLOT || file.IsEmpty())
    {
        SetStatus(CString(STATUS_COLOUR) + "#iOPT_EMPTY_SLOT#");
        return;
    }
    m_strSaveFile = m_strSaveFolder + file;
    // A question of its own: the texts give the quit question's identifier the words of quitting.
    cMessageScreen::Get().Show("#iOPT_DELETE_SAVE#", cMessageScreen::KIND_YES_NO,
                               [this](int answer) { OnDeleteAnswer(answer); });
}

void cOptionsScreen::OnDeleteAnswer(int answer)
{
    if (answer != cMessageScreen::RESULT_YES)
        return;
    try
    {
        cGame::DeleteSaveGame(m_strSaveFile);
        FillSaveList();
        SetStatus(CString(DONE_COLOUR) + "#iC_OPT_40#");
    }
    catch (const std::exception& error)
    {
        // The list is read again, so that a file that someone else removed leaves its line too.
        FillSaveList();
        SetStatus(LoadFailureText(error, m_strSaveFile));
    }
    EmptySaveNameField();
}
