#pragma once

#include "game/Effects/Parameters/VarArrays.h"
#include "game/Effects/Parameters/VarEnum.h"
#include "game/Effects/Parameters/VarKeys.h"
#include "game/Effects/Parameters/VarValues.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace Effect
{
/// A group that owns parameters, and reads, writes and lists them in the order of their declaration. They stand in the
/// child sections of its name, in its exact case, or if it has no name, in the very section that it is given.
class cVarSection final : public cVarItem
{
public:
    static constexpr eVarType TYPE = VAR_SECTION;

    explicit cVarSection(const CString& name = {}) : cVarItem(TYPE, name) {}

    /// Declares a parameter of any class, from the arguments of its constructor. It keeps its address.
    template <class Var, class... Args> Var& Add(Args&&... arguments)
    {
        return static_cast<Var&>(*m_Items.emplace_back(std::make_unique<Var>(std::forward<Args>(arguments)...)));
    }

    cVarSection& AddSection(const CString& name);
    cVarBool& AddBool(const CString& name, bool defaultValue = false);
    cVarInt& AddInt(const CString& name, int defaultValue = 0, tVarRange<int> range = {});
    cVarFloat& AddFloat(const CString& name, float defaultValue = 0, tVarRange<float> range = {});
    cVarVec4& AddVec4(const CString& name, const tVec4& defaultValue = {});
    cVarFile& AddFile(const CString& name, const CString& extension);

    /// The names stand for 0, 1, 2 and so on.
    cVarEnum& AddEnum(const CString& name, std::initializer_list<const char*> valueNames, int defaultValue = 0);

    cVarKeyBool& AddKeyBool(const CString& name);
    cVarKeyFloat& AddKeyFloat(const CString& name, tVarRange<float> range = {});
    cVarKeyVec2& AddKeyVec2(const CString& name);
    cVarKeyVec3& AddKeyVec3(const CString& name);
    cVarKeyARGB& AddKeyARGB(const CString& name);

    const std::vector<std::unique_ptr<cVarItem>>& GetItems() const { return m_Items; }

    /// The first child of exactly that name, looking from the index `hint` on and then before it; null if none.
    cVarItem* FindItem(std::string_view name, int hint = 0) const;

    /// For a parameter that cannot be declared in its place: moves it in front of an earlier one.
    void MoveBefore(std::string_view name, std::string_view earlierName)
    {
        const auto find = [this](std::string_view wanted) {
            return std::ranges::find(m_Items, FindItem(wanted), &std::unique_ptr<cVarItem>::get);
        };
        const auto item = find(name);
        std::rotate(find(earlierName), item, item + 1);
    }

    std::unique_ptr<cVarItem> Clone() const override;
    void Assign(const cVarItem& other) override;
    void ResetToDefault() override;
    void Read(const cIASection& section) override;
    void Write(cIASection& section) const override;

private:
    void ReadItems(const cIASection& section);

    std::vector<std::unique_ptr<cVarItem>> m_Items;
};
} // namespace Effect
