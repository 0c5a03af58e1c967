#pragma once

#include "tools/Quillmere/Tracks/KeyFrameEditor.h"
#include "tools/Quillmere/Tracks/TrackFormat.h"
#include "tools/Quillmere/Tracks/TrackOwner.h"

/// The key-frame editor bound to one animated parameter of a document, which must outlive it. Once loaded, it rewrites
/// the parameter's items after every edit and when it is destroyed. CKeyFrameDlg is its window. To rescale a track:
///
///     CParamTrackDlg editor(owner, name);
///     if (editor.LoadTrack(oldBounds))
///         editor.SetBounds(newBounds);
class CParamTrackDlg : public cKeyFrameEditor
{
public:
    /// The name is the text of one of the anim items, and all are rewritten with that spelling.
    CParamTrackDlg(cTrackOwner owner, CString parameter) : m_Owner(owner), m_Parameter(std::move(parameter)) {}
    ~CParamTrackDlg() { CloseTrack(); }

    /// Loads the keys, scaled by the owner's bounds or by the given ones. False, and nothing is opened or changed, if
    /// there is no key, or if writing back would lose something: the keys differ in type or count, have more than
    /// cKeyFrame::MAX_VALUES components, or hold a number that is not finite.
    bool LoadTrack(std::optional<cTrackBounds> fixedBounds = {});

    /// From now on the keys are written with these bounds. It is for the caller to store them with the owner.
    void SetBounds(const cTrackBounds& bounds) { m_Bounds = bounds; }

private:
    cTrackDesc DescribeTrack();
    void LoadKey(cXmlElement item);
    void WriteTrack(const cKeyFrameList& keys) const;
    void WriteKey(cXmlElement animSection, const cKeyFrame& key) const;
    cXmlElement AppendItem(cXmlElement section, const CString& value) const;

    cTrackOwner m_Owner;
    CString m_Parameter;
    cTrackFormat m_Format;

    /// Kept from loading on. Asked again, the owner would widen them for a key that was dragged beyond them, and so
    /// stretch the whole track with every edit.
    cTrackBounds m_Bounds;
};
