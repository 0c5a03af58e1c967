#pragma once

#include "tools/Quillmere/Editor/CommandGroup.h"

/// The commands on the key-frame track of the selected item, which stands in a section "Anim". Each rewrites the track
/// and shows the document anew.
class cTrackCommands : public cCommandGroup
{
public:
    using cCommandGroup::cCommandGroup;

    /// On the section itself it opens the track of its last key.
    void OnKeyFrameEditor();

    /// Stretches the values of the track to a new range.
    void OnKeyScale();

    /// Stretches the times of all tracks of the section to a new range.
    void OnTimeScale();

private:
    cXmlElement GetSelectedElement() const;
    void ReportUnfit(const CString& parameter);
    void ShowTrack(cXmlElement owner, const CString& parameter);
};
