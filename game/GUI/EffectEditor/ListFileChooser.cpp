#include "game/GUI/EffectEditor/ListFileChooser.h"

#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>
#include <system_error>

namespace
{
constexpr std::array<const char*, 6> CONTROL_NAMES = {"FCImage",     "FCText",     "FCListBox",
                                                      "FCScrollBar", "FCOkButton", "FCCancelButton"};

constexpr int MAX_DEPTH = 16;

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// The way that effect files name a file: forward slashes, in any case.
std::string PathKey(const CString& path)
{
    std::string key = Lower(path.Str());
    std::ranges::replace(key, '\\', '/');
    return key;
}
} // namespace

cListFileChooser::cListFileChooser(const cVellocScreen& screen, std::function<void()> onChosen)
    : m_OnChosen(std::move(onChosen))
{
    for (const char* name : CONTROL_NAMES)
        if (cVellocControl* control = screen.FindControl(name))
            m_Controls.push_back(control);
    if (m_Controls.size() != CONTROL_NAMES.size())
    {
        m_Controls.clear();
        return;
    }
    m_List = KindCast<cVellocListBox>(m_Controls[2]);
}

bool cListFileChooser::IsOpen() const
{
    return !m_Controls.empty() && m_Controls[0]->m_bVisible;
}

bool cListFileChooser::ChooseFiles(tArray<CString>& files, const CString& title, const CString& extension,
                                   bool multiple)
{
    if (m_Choice)
    {
        files = *std::exchange(m_Choice, std::nullopt);
        return true;
    }
    if (m_Controls.empty() || !m_List)
        return false;
    Open(files, title, extension, multiple);
    return false;
}

std::vector<CString> cListFileChooser::FindFiles(const std::filesystem::path& root, std::string_view extension)
{
    namespace fs = std::filesystem;
    const std::string wanted = "." + Lower(extension);
    std::vector<CString> found;
    std::error_code error;
    // The content's folders may be links into an installation, so links are followed, to a depth that no loop of
    // links can make endless.
    constexpr auto OPTIONS =
        fs::directory_options::skip_permission_denied | fs::directory_options::follow_directory_symlink;
    for (fs::recursive_directory_iterator entry(root, OPTIONS, error), end; !error && entry != end;
         entry.increment(error))
    {
        if (entry.depth() >= MAX_DEPTH)
            entry.disable_recursion_pending();
        if (entry->is_regular_file(error) && Lower(entry->path().extension().string()) == wanted)
            found.emplace_back(entry->path().lexically_relative(root).generic_string());
    }
    std::ranges::sort(found, [](const CString& a, const CString& b) { return a.Str() < b.Str(); });
    return found;
}

void cListFileChooser::Open(const tArray<CString>& offered, const CString& title, const CString& extension,
                            bool multiple)
{
    m_Files = FindFiles(Os::ProgramDirectory(), extension.Str());
    m_Marked.assign(m_Files.size(), false);
    m_Multiple = multiple;
    for (const CString& path : offered)
    {
        const auto same = [&](const CString& file) { return PathKey(file) == PathKey(path); };
        if (const auto found = std::ranges::find_if(m_Files, same); found != m_Files.end())
            m_Marked[found - m_Files.begin()] = true;
    }
    for (cVellocControl* control : m_Controls)
        control->Show();
    if (auto* caption = KindCast<cVellocText>(m_Controls[1]))
        caption->SetText(title);
    ShowRows();
}

void cListFileChooser::ShowRows()
{
    const int top = m_List->m_TopLine;
    m_List->Clear();
    for (size_t i = 0; i < m_Files.size(); ++i)
        m_List->AddLine((m_Marked[i] ? CString(MARK) : CString()) + m_Files[i]);
    m_List->SetTopLine(top);
}

void cListFileChooser::OnRow()
{
    if (!m_List)
        return;
    const int row = m_List->m_Cursor;
    if (row < 0 || row >= static_cast<int>(m_Files.size()))
        return;
    if (!m_Multiple)
        m_Marked.assign(m_Files.size(), false);
    m_Marked[row] = !m_Marked[row] || !m_Multiple;
    ShowRows();
}

void cListFileChooser::OnOk()
{
    tArray<CString> chosen;
    for (size_t i = 0; i < m_Files.size(); ++i)
        if (m_Marked[i])
            chosen.Add(m_Files[i]);
    Close();
    m_Choice = std::move(chosen);
    if (m_OnChosen)
        m_OnChosen();
    // A choice that nobody took must not answer a later, unrelated call.
    m_Choice.reset();
}

void cListFileChooser::Cancel()
{
    Close();
}

void cListFileChooser::Close()
{
    for (cVellocControl* control : m_Controls)
        control->Hide();
    if (m_List)
        m_List->Clear();
}
