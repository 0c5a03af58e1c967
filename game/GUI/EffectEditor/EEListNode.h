#pragma once

#include "game/GUI/EffectEditor/EENode.h"

class cVellocListBox;
class cVellocText;

/// A node that lists its children in a list box under a caption, and remembers the row and scroll that its list was
/// left with, so that coming back from a child shows it as it was.
class cEffectEditorScreen::cEEListNode : public cEENode
{
public:
    cEEListNode(cEffectEditorScreen& screen, cVellocText* caption, cVellocListBox* list, const CString& name);

    cEENode* Select(int row) override;
    cEENode* Show() override;
    void Hide() override;
    cEENode* Leave() override;

protected:
    virtual CString GetCaption() const { return m_Name; }
    virtual CString GetRowText(int row) const { return GetChild(row)->GetName(); }
    void SaveListPosition();
    void ClearList() const;

    cEffectEditorScreen& m_EditorScreen;
    cVellocText* m_Caption;
    cVellocListBox* m_List;
    int m_SavedSelection = -1;
    int m_SavedScroll = 0;
};

/// A folder of the browse tree or of a sub-effect's parameters.
class cEffectEditorScreen::cEEContainer final : public cEEListNode
{
public:
    using cEEListNode::cEEListNode;
};
