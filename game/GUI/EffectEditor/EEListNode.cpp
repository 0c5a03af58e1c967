#include "game/GUI/EffectEditor/EEListNode.h"

#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"

cEffectEditorScreen::cEEListNode::cEEListNode(cEffectEditorScreen& screen, cVellocText* caption, cVellocListBox* list,
                                              const CString& name)
    : cEENode(name), m_EditorScreen(screen), m_Caption(caption), m_List(list)
{
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEListNode::Select(int row)
{
    cEENode* child = GetChild(row);
    child->m_Parent = this;
    SaveListPosition();
    return child->Show();
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEListNode::Show()
{
    if (m_Caption)
        m_Caption->SetText(GetCaption());
    ClearList();
    if (!m_List)
        return this;
    for (int row = 0; row < GetRowCount(); ++row)
        m_List->AddLine(GetRowText(row));
    m_List->m_Cursor = m_SavedSelection < GetRowCount() ? m_SavedSelection : cVellocListBox::NO_LINE;
    m_List->SetTopLine(m_SavedScroll);
    m_List->UpdateScrollBar();
    return this;
}

void cEffectEditorScreen::cEEListNode::Hide()
{
    SaveListPosition();
    if (m_Caption)
        m_Caption->SetText({});
    ClearList();
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEListNode::Leave()
{
    cEENode* parent = cEENode::Leave();
    m_SavedSelection = -1;
    m_SavedScroll = 0;
    return parent;
}

void cEffectEditorScreen::cEEListNode::SaveListPosition()
{
    if (!m_List)
        return;
    m_SavedSelection = m_List->m_Cursor;
    m_SavedScroll = m_List->m_TopLine;
}

void cEffectEditorScreen::cEEListNode::ClearList() const
{
    if (!m_List)
        return;
    m_List->Clear();
    m_List->m_Cursor = cVellocListBox::NO_LINE;
    m_List->SetTopLine(0);
    m_List->UpdateScrollBar();
}
