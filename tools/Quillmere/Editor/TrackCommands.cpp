#include "tools/Quillmere/Editor/TrackCommands.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Quillmere/Tracks/ParamTrackDlg.h"

#include <set>

namespace
{
bool IsAnimSection(cXmlElement element)
{
    return element.TagIs("section") && element.TextIs("anim");
}

bool IsAnimItem(cXmlElement element)
{
    return element.TagIs("item") && IsAnimSection(element.GetParent()) && element.GetParent().GetParent();
}

cTrackOwner OwnerOf(cXmlElement animItem)
{
    return cTrackOwner(animItem.GetParent().GetParent());
}

cXmlElement LastItemOf(cXmlElement section)
{
    cXmlElement last;
    for (const cXmlElement child : section.GetChildren())
        last = child.TagIs("item") ? child : last;
    return last;
}

/// Each once, for names that differ only in case belong to one track.
std::vector<CString> ParametersOf(cXmlElement section)
{
    std::vector<CString> names;
    std::set<CString> seen;
    for (const cXmlElement child : section.GetChildren())
    {
        if (child.TagIs("item") && seen.insert(StringToLower(child.GetElementText())).second)
            names.push_back(child.GetElementText());
    }
    return names;
}

cMinMax ToMinMax(const cKeyRange& range)
{
    return {static_cast<float>(range.m_Min), static_cast<float>(range.m_Max)};
}

/// False, with the track left alone, if it is not fit for the editor.
bool Rescale(cTrackOwner owner, const CString& parameter, const cTrackBounds& from, const cTrackBounds& to)
{
    CParamTrackDlg editor(owner, parameter);
    if (!editor.LoadTrack(from))
        return false;
    editor.SetBounds(to);
    return true;
}

void WriteKeyBounds(cTrackOwner owner, std::string_view name, const cKeyRange& range)
{
    owner.WriteKeyBound("KeyMin", name, range.m_Min);
    owner.WriteKeyBound("KeyMax", name, range.m_Max);
}
} // namespace

cXmlElement cTrackCommands::GetSelectedElement() const
{
    return m_Tree.GetSelected() ? m_Tree.GetSelected()->m_Element : cXmlElement();
}

void cTrackCommands::OnKeyFrameEditor()
{
    const cXmlElement selected = GetSelectedElement();
    const cXmlElement item = IsAnimSection(selected) ? LastItemOf(selected) : selected;
    if (!IsAnimItem(item))
        return;

    const cTrackOwner owner = OwnerOf(item);
    const CString parameter = item.GetElementText();
    m_Tree.SaveTreeState();
    if (CParamTrackDlg editor(owner, parameter); editor.LoadTrack())
        m_View.EditTrack(editor);
    else
        ReportUnfit(parameter);
    ShowTrack(owner.GetElement(), parameter);
}

void cTrackCommands::OnKeyScale()
{
    const cXmlElement item = GetSelectedElement();
    if (!IsAnimItem(item))
        return;

    const cTrackOwner owner = OwnerOf(item);
    const CString parameter = item.GetElementText();
    m_Tree.SaveTreeState();
    const cTrackBounds bounds = owner.GetKeyBounds(parameter);
    if (const std::optional<cMinMax> answer = m_View.AskValueRange(ToMinMax(bounds.m_Value)))
    {
        const cKeyRange values{answer->m_Minimum, answer->m_Maximum};
        if (Rescale(owner, parameter, bounds, {bounds.m_Time, values}))
            WriteKeyBounds(owner, parameter, values);
        else
            ReportUnfit(parameter);
    }
    ShowTrack(owner.GetElement(), parameter);
}

void cTrackCommands::OnTimeScale()
{
    const cXmlElement item = GetSelectedElement();
    if (!IsAnimItem(item))
        return;

    const cTrackOwner owner = OwnerOf(item);
    m_Tree.SaveTreeState();
    const cKeyRange oldTimes = owner.GetKeyBounds(item.GetElementText()).m_Time;
    if (const std::optional<cMinMax> answer = m_View.AskTimeRange(ToMinMax(oldTimes)))
    {
        const cKeyRange times{answer->m_Minimum, answer->m_Maximum};
        for (const CString& parameter : ParametersOf(item.GetParent()))
        {
            const cKeyRange values = owner.GetKeyBounds(parameter).m_Value;
            if (!Rescale(owner, parameter, {oldTimes, values}, {times, values}))
                ReportUnfit(parameter);
        }
        WriteKeyBounds(owner, "Time", times);
    }
    ShowTrack(owner.GetElement(), item.GetElementText());
}

void cTrackCommands::ReportUnfit(const CString& parameter)
{
    m_View.Tell(CStringFormat("The track \"%s\" is left as it is: its keys must be of one type, with the same count of "
                              "at most %i numbers.",
                              parameter, cKeyFrame::MAX_VALUES));
}

void cTrackCommands::ShowTrack(cXmlElement owner, const CString& parameter)
{
    m_Tree.ShowDocument();

    // The element that was selected has been replaced by a new one.
    const std::vector<cXmlElement> keys = cTrackOwner(owner).GetAnimItems(parameter);
    if (cTreeItem* item = m_Tree.Find(keys.empty() ? owner : keys.front()))
        m_Workspace.Select(m_Tree, *item);
}
