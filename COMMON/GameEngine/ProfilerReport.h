#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/System/Root.h"

#include <string_view>

/// What the profiler's report needs of the text printer.
class cReportPrinter
{
public:
    /// Switches word wrap off, and chooses opaque white and, if it is loaded, the font. These stay in force.
    virtual void SetUp(std::string_view fontName) = 0;

    virtual float GetTextWidth(std::string_view text) = 0;

    /// Draws a line with colour and tab markup, at a position in screen pixels, with a width limit of 10000.
    virtual void Print(std::string_view text, int x, int y) = 0;

protected:
    ~cReportPrinter() = default;
};

/// Turns the sums of cProfiler into running averages, and shows a snapshot of them over the game: every group, and
/// the samples of the selected one.
class cProfilerReport : public cRoot, public tSingleton<cProfilerReport>
{
public:
    ~cProfilerReport() override { StopCalibration(); }

    /// From now on the samples decay once a second of real time, which gives their figures that half-life.
    void StartCalibration();
    void StopCalibration();

    /// Takes a snapshot, which is what the report shows until the next call.
    void ShowReport();
    void HideReport() { m_IsVisible = false; }
    bool IsReportVisible() const { return m_IsVisible; }

    void SelectNext();
    void SelectPrevious();

    /// In any case. An unknown name changes nothing.
    void SelectGroup(std::string_view name);
    int GetSelectedGroup() const { return m_SelectedGroup; }

    /// Does nothing while the report is hidden.
    void DrawReport(cReportPrinter& printer) const;

private:
    void OnCalibrationTick();

    bool m_IsVisible = false;
    int m_SelectedGroup = 0;
};
