#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/RefCounted.h"
#include "game/GUI/EffectEditor/EffectEditorScreen.h"

#include <vector>

class cIASection;

/// A row of the effect editor's lists: a folder, an effect, a sub-effect, a parameter or a way back. A node fills a
/// panel with its rows when it is shown, and hands back the node that a chosen row leads to. Its children are held by
/// count; its parent, the node it was entered from this time, is only pointed at, since an effect node is listed
/// under several folders.
class cEffectEditorScreen::cEENode : public cRefCounted
{
public:
    explicit cEENode(const CString& name) : m_Name(name) {}

    virtual void SetName(const CString& name) { m_Name = name; }
    /// Builds the children again from what the node stands for.
    virtual void Rebuild() {}
    virtual void AppendTo(cIASection& section) { (void)section; }
    virtual void Save() {}
    /// The node that the row leads to, which is then shown; null when the row leads nowhere.
    virtual cEENode* Select(int row);
    /// Fills the panel and returns the node now shown there.
    virtual cEENode* Show() = 0;
    virtual void Hide() = 0;
    /// Hides the node and returns the one it was entered from.
    virtual cEENode* Leave();
    virtual void Apply() {}
    /// Sorts the children by name, byte by byte, and theirs before.
    virtual void SortChildren();

    void AddChild(tRef<cEENode> child) { m_Children.push_back(std::move(child)); }
    void RemoveChild(const cEENode* child);
    void RemoveAllChildren() { m_Children.clear(); }
    /// Case matters; null when there is none.
    cEENode* FindChild(const CString& name) const;

    const CString& GetName() const { return m_Name; }
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    /// The rows listed while the node is shown.
    virtual int GetRowCount() const { return GetChildCount(); }
    cEENode* GetChild(int index) const { return m_Children[index].Get(); }

    cEENode* m_Parent = nullptr;

protected:
    CString m_Name;
    std::vector<tRef<cEENode>> m_Children;
};

/// ".. BACK": shows the folder above the one that lists it.
class cEffectEditorScreen::cEEBack final : public cEENode
{
public:
    explicit cEEBack(const CString& name = BACK_NAME) : cEENode(name) {}

    static constexpr const char* BACK_NAME = ".. BACK";
    static constexpr const char* CANCEL_NAME = ".. CANCEL";

    cEENode* Select(int) override { return nullptr; }
    cEENode* Show() override;
    void Hide() override {}
    cEENode* Leave() override { return cEENode::Leave(); }
};
