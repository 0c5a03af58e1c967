#include "COMMON/GameEngine/ProfilerReport.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Profiler.h"

namespace
{
constexpr int LINE_HEIGHT = 16;
constexpr float COLUMN_GAP = 10;
constexpr const char* SHADOW_COLOR = "#c  0,  0,  0,255#";
constexpr const char* TEXT_COLOR = "#c255,255,  0,255#";

struct cListLayout
{
    int m_X;
    int m_Y;
    size_t m_LinesPerColumn;
};

constexpr cListLayout GROUP_LIST{0, 0, 37};
constexpr cListLayout SAMPLE_LIST{250, 100, 31};

struct cReportLine
{
    CString m_Name;
    CString m_Value;
    const char* m_Highlight = "";
};

/// Returns the column's width.
int DrawColumn(cReportPrinter& printer, std::span<const cReportLine> lines, int x, int y)
{
    int tab = 0;
    for (const cReportLine& line : lines)
        tab = std::max(tab, FloatToInt(printer.GetTextWidth(line.m_Name) + COLUMN_GAP));

    int width = 0;
    for (const cReportLine& line : lines)
    {
        width = std::max(width, FloatToInt(static_cast<float>(tab) + printer.GetTextWidth(line.m_Value) + COLUMN_GAP));
        const CString text = CStringFormat("%s#t%d#%s", line.m_Name, tab, line.m_Value);
        printer.Print(SHADOW_COLOR + text, x + 1, y + 1);
        printer.Print(CString(TEXT_COLOR) + line.m_Highlight + text, x, y);
        y += LINE_HEIGHT;
    }
    return width;
}

void DrawList(cReportPrinter& printer, std::span<const cReportLine> lines, const cListLayout& layout)
{
    for (int x = layout.m_X; !lines.empty();)
    {
        const auto column = lines.first(std::min(lines.size(), layout.m_LinesPerColumn));
        x += DrawColumn(printer, column, x, layout.m_Y);
        lines = lines.subspan(column.size());
    }
}

void DrawSamples(cReportPrinter& printer, const cProfileGroup& group)
{
    std::vector<cReportLine> lines;
    for (const cProfileSample* sample : group.m_SnapshotSamples)
        lines.push_back({sample->m_Name, sample->GetValueText()});
    DrawList(printer, lines, SAMPLE_LIST);
}
} // namespace

void cProfilerReport::StartCalibration()
{
    StopCalibration();
    AnimTimerServer().Add(MakeCallback<&cProfilerReport::OnCalibrationTick>(this), CHANNEL_ANIM_1HZ);
}

void cProfilerReport::StopCalibration()
{
    AnimTimerServer().RemoveAll(this);
}

void cProfilerReport::OnCalibrationTick()
{
    for (cProfileSample& sample : cProfiler::Get().GetLiveSamples())
        sample.Decay();
}

void cProfilerReport::ShowReport()
{
    m_IsVisible = true;
    cProfiler::Get().CopyToSnapshot();
}

void cProfilerReport::SelectNext()
{
    if (m_SelectedGroup + 1 < std::ssize(cProfiler::Get().GetGroups()))
        ++m_SelectedGroup;
}

void cProfilerReport::SelectPrevious()
{
    if (m_SelectedGroup > 0)
        --m_SelectedGroup;
}

void cProfilerReport::SelectGroup(std::string_view name)
{
    const auto& groups = cProfiler::Get().GetGroups();
    const auto found = std::ranges::find_if(
        groups, [&](const cProfileGroup& group) { return StringEqualsNoCase(group.m_Name, name); });
    if (found != groups.end())
        m_SelectedGroup = static_cast<int>(found - groups.begin());
}

void cProfilerReport::DrawReport(cReportPrinter& printer) const
{
    if (!m_IsVisible)
        return;
    printer.SetUp("sima");

    const auto& groups = cProfiler::Get().GetGroups();
    std::vector<cReportLine> lines;
    for (const cProfileGroup& group : groups)
        lines.push_back(
            {group.m_Name, group.GetValueText(), std::ssize(lines) == m_SelectedGroup ? "#cred#" : "#cyellow#"});
    DrawList(printer, lines, GROUP_LIST);

    if (m_SelectedGroup < std::ssize(groups))
        DrawSamples(printer, groups[m_SelectedGroup]);
}
