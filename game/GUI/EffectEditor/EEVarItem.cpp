#include "game/GUI/EffectEditor/EEVarItem.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/Parameters/VarSection.h"
#include "game/GUI/TypedNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

namespace
{
using namespace Effect;

CString FormatNumbers(std::initializer_list<float> numbers)
{
    CString text;
    for (const float number : numbers)
        text += (text.IsEmpty() ? CString() : CString(", ")) + CStringFormat("%.4f", number);
    return text;
}

/// The numbers of a text such as "1, 2.5, 3", or why it is none: the words for its first part that is no number, or,
/// for a text of several parts, that it is no list of numbers.
struct sTypedNumbers
{
    std::vector<float> m_Numbers;
    CString m_Refusal;
};

sTypedNumbers ParseNumbers(const CString& text)
{
    sTypedNumbers typed;
    std::string_view rest = text.Str();
    const bool isList = rest.find(',') != std::string_view::npos;
    while (true)
    {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const sFloatText read = ReadWholeFloat(part);
        if (read.m_Kind == eFloatText::NotANumber && isList)
            return {{}, "\"" + text + "\" is not a list of numbers"};
        if (read.m_Kind != eFloatText::Number)
            return {{}, WhyNotANumber(part)};
        typed.m_Numbers.push_back(read.m_Value);
        if (comma == std::string_view::npos)
            return typed;
        rest.remove_prefix(comma + 1);
    }
}

/// Why a typed number is not the parameter's: it is no whole number where one is wanted.
template <class T> CString RefusalOfFraction(const CString& name, float typed)
{
    if (std::is_integral_v<T> && typed != std::trunc(typed))
        return CStringFormat("%s counts in whole numbers, not %g", name, typed);
    return {};
}

/// A typed number beyond the parameter's range is held to it, and the words say so; none within the range.
template <class T> CString HoldToRange(const CString& name, float typed, const tVarRange<T>& range, T& value)
{
    // Seven digits, so that the bound of a million reads as it stands in the docs.
    const auto low = static_cast<float>(range.m_Min);
    const auto high = static_cast<float>(range.m_Max);
    value = typed < low ? range.m_Min : (typed > high ? range.m_Max : static_cast<T>(typed));
    if (typed < low)
        return CStringFormat("%s is at least %.7g, not %.7g: it holds %.7g", name, low, typed, low);
    if (typed > high)
        return CStringFormat("%s is at most %.7g, not %.7g: it holds %.7g", name, high, typed, high);
    return {};
}

/// The typed numbers take the places of the first components; what the text lacks stays as it was. Each is held to
/// the range of a number of an effect file, and the words say so for the first held; none when none is.
template <class Vector>
CString TakeComponents(const CString& name, Vector& value, const std::vector<float>& numbers, int count)
{
    const tVarRange<float> range;
    CString held;
    for (int i = 0; i < count && i < static_cast<int>(numbers.size()); ++i)
    {
        const CString words = HoldToRange(name, numbers[static_cast<size_t>(i)], range, value[i]);
        if (held.IsEmpty())
            held = words;
    }
    return held;
}

template <class T> const T& As(const cVarItem& item)
{
    return static_cast<const T&>(item);
}

template <class T> T& As(cVarItem& item)
{
    return static_cast<T&>(item);
}

/// The kinds that the choice list edits or shows.
bool IsListKind(eVarType type)
{
    return type == VAR_BOOL || type == VAR_FILE || type == VAR_ENUM || (type > VAR_ARRAY && type < VAR_KEY);
}
} // namespace

cEffectEditorScreen::cEEVarItem::cEEVarItem(cEffectEditorScreen& screen, const CString& name,
                                            Effect::cVarItem& parameter, cBaseSubEffect& subEffect)
    : cEENode(name), m_EditorScreen(screen), m_Parameter(parameter), m_SubEffect(subEffect)
{
}

cVellocEditField* cEffectEditorScreen::cEEVarItem::Field() const
{
    return KindCast<cVellocEditField>(m_EditorScreen.Control("KFEditField"));
}

cVellocListBox* cEffectEditorScreen::cEEVarItem::List() const
{
    return KindCast<cVellocListBox>(m_EditorScreen.Control("KFListBox"));
}

cVellocKeyFramer* cEffectEditorScreen::cEEVarItem::KeyFramer() const
{
    return KindCast<cVellocKeyFramer>(m_EditorScreen.Control("KFKeyFramer"));
}

void cEffectEditorScreen::cEEVarItem::SetTitle(std::string_view title) const
{
    m_EditorScreen.SetText("KFText", CString(title));
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEVarItem::Select(int row)
{
    Hide();
    if (!m_Parent)
        return nullptr;
    cEENode* parent = m_Parent;
    parent->Show();
    return parent->Select(row);
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEVarItem::Show()
{
    if (m_Parent)
        m_Parent->Show();
    m_EditorScreen.SetShown({"KFImage", "KFText"}, true);
    const eVarType type = m_Parameter.GetType();
    if (type >= VAR_INT && type <= VAR_STRING)
        ShowText();
    else if (IsListKind(type))
        ShowList();
    else if (m_Parameter.IsType(VAR_KEY))
        ShowKeys();
    return this;
}

void cEffectEditorScreen::cEEVarItem::ShowText()
{
    SetTitle(GetTypeLabel(m_Parameter.GetType()));
    if (cVellocEditField* field = Field())
    {
        field->Show();
        field->SetText(FormatValue(m_Parameter));
        field->MoveCaretToEnd();
    }
}

CString cEffectEditorScreen::cEEVarItem::FormatValue(const Effect::cVarItem& parameter)
{
    switch (parameter.GetType())
    {
    case VAR_INT:
        return CStringFormat("%d", As<cVarInt>(parameter).Get());
    case VAR_FLOAT:
        return CStringFormat("%.4f", As<cVarFloat>(parameter).Get());
    case VAR_VEC2:
    {
        const tVec2<float>& v = As<cVarVec2>(parameter).Get();
        return FormatNumbers({v.x, v.y});
    }
    case VAR_VEC3:
    case VAR_POS:
    {
        const tVec3<float>& v =
            parameter.GetType() == VAR_POS ? As<cVarPos>(parameter).Get() : As<cVarVec3>(parameter).Get();
        return FormatNumbers({v.x, v.y, v.z});
    }
    case VAR_VEC4:
    {
        const tVec4& v = As<cVarVec4>(parameter).Get();
        return FormatNumbers({v.x, v.y, v.z, v.w});
    }
    case VAR_ARGB:
    {
        // Held as red, green, blue and alpha from 0 to 1; shown alpha first, as bytes.
        const tVec4& c = As<cVarARGB>(parameter).Get();
        return FormatNumbers({255 * c.w, 255 * c.x, 255 * c.y, 255 * c.z});
    }
    case VAR_STRING:
        return As<cVarString>(parameter).Get();
    default:
        return {};
    }
}

void cEffectEditorScreen::cEEVarItem::ShowList()
{
    SetTitle(GetTypeLabel(m_Parameter.GetType()));
    cVellocListBox* list = List();
    if (!list)
        return;
    list->Clear();
    list->Show();
    FillList();
    switch (m_Parameter.GetType())
    {
    case VAR_BOOL:
        list->m_Cursor = As<cVarBool>(m_Parameter).Get() ? 1 : 0;
        break;
    case VAR_ENUM:
        list->m_Cursor = As<cVarEnum>(m_Parameter).m_Index;
        break;
    default:
        list->m_Cursor = cVellocListBox::NO_LINE;
        break;
    }
}

void cEffectEditorScreen::cEEVarItem::FillList() const
{
    cVellocListBox& list = *List();
    const auto flag = [](bool value) { return CString(value ? "TRUE" : "FALSE"); };
    switch (m_Parameter.GetType())
    {
    case VAR_BOOL:
        list.AddLine("FALSE");
        list.AddLine("TRUE");
        break;
    case VAR_FILE:
        list.AddLine(As<cVarFile>(m_Parameter).Get());
        break;
    case VAR_ENUM:
        for (const auto& [name, value] : As<cVarEnum>(m_Parameter).GetValues())
            list.AddLine(name);
        break;
    case VAR_ARRAY_BOOL:
        for (const bool element : As<cVarArrayBool>(m_Parameter).m_Elements)
            list.AddLine(flag(element));
        break;
    case VAR_ARRAY_INT:
        for (const int element : As<cVarArrayInt>(m_Parameter).m_Elements)
            list.AddLine(CStringFormat("%d", element));
        break;
    case VAR_ARRAY_FLOAT:
        for (const float element : As<cVarArrayFloat>(m_Parameter).m_Elements)
            list.AddLine(CStringFormat("%.4f", element));
        break;
    case VAR_ARRAY_FILE:
        for (const CString& element : As<cVarArrayFile>(m_Parameter).m_Elements)
            list.AddLine(element);
        break;
    default:
        break;
    }
}

void cEffectEditorScreen::cEEVarItem::Hide()
{
    SetTitle({});
    m_EditorScreen.SetShown({"KFImage", "KFKeyFramer"}, false);
    if (cVellocKeyFramer* framer = KeyFramer())
        framer->Reset();
    m_EditorScreen.SetShown("KFLockButton", false);
    for (const char* group : {"KFKeyTime", "KFKeyValue", "KFMinValue", "KFMaxValue"})
    {
        const std::string name(group);
        m_EditorScreen.SetShown({name + "Image", name + "Text"}, false);
        if (auto* field = KindCast<cVellocEditField>(m_EditorScreen.Control(name + "EditField")))
        {
            field->SetText({});
            field->MoveCaretToEnd();
            field->Hide();
        }
    }
    if (cVellocListBox* list = List())
    {
        list->Clear();
        list->Hide();
    }
    if (cVellocEditField* field = Field())
    {
        field->SetText({});
        field->MoveCaretToEnd();
        field->Hide();
    }
    m_EditorScreen.SetShown("KFText", false);
    if (m_Parent)
        m_Parent->Hide();
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEVarItem::Leave()
{
    return cEENode::Leave();
}

void cEffectEditorScreen::cEEVarItem::Apply()
{
    const eVarType type = m_Parameter.GetType();
    if (type >= VAR_INT && type <= VAR_STRING)
        ApplyText();
    else if (IsListKind(type))
        ApplyList();
    else if (m_Parameter.IsType(VAR_KEY))
        ApplyKeys();
}

void cEffectEditorScreen::cEEVarItem::ApplyText()
{
    cVellocEditField* field = Field();
    if (!field)
        return;
    const CString text = field->GetText();
    const eVarType type = m_Parameter.GetType();
    sTypedNumbers typed = type == VAR_STRING ? sTypedNumbers{} : ParseNumbers(text);
    if (typed.m_Refusal.IsEmpty() && type == VAR_INT)
        typed.m_Refusal = RefusalOfFraction<int>(m_Name, typed.m_Numbers[0]);
    if (!typed.m_Refusal.IsEmpty())
    {
        // The parameter keeps its value.
        RefuseNumber(*field, FormatValue(m_Parameter), typed.m_Refusal);
        return;
    }
    const std::vector<float>& numbers = typed.m_Numbers;
    CString held;
    switch (type)
    {
    case VAR_INT:
    {
        auto& value = As<cVarInt>(m_Parameter);
        held = HoldToRange(m_Name, numbers[0], value.m_Range, value.m_Value);
        break;
    }
    case VAR_FLOAT:
    {
        auto& value = As<cVarFloat>(m_Parameter);
        held = HoldToRange(m_Name, numbers[0], value.m_Range, value.m_Value);
        break;
    }
    case VAR_VEC2:
        held = TakeComponents(m_Name, As<cVarVec2>(m_Parameter).m_Value, numbers, 2);
        break;
    case VAR_VEC3:
        held = TakeComponents(m_Name, As<cVarVec3>(m_Parameter).m_Value, numbers, 3);
        break;
    case VAR_POS:
        held = TakeComponents(m_Name, As<cVarPos>(m_Parameter).m_Value, numbers, 3);
        break;
    case VAR_VEC4:
        held = TakeComponents(m_Name, As<cVarVec4>(m_Parameter).m_Value, numbers, 4);
        break;
    case VAR_ARGB:
    {
        // Typed as the field shows it: alpha first, as bytes.
        tVec4& colour = As<cVarARGB>(m_Parameter).m_Value;
        for (int i = 0; i < 4 && i < static_cast<int>(numbers.size()); ++i)
            colour[(i + 3) % 4] = numbers[i] / 255;
        break;
    }
    case VAR_STRING:
        As<cVarString>(m_Parameter).m_Value = text;
        break;
    default:
        return;
    }
    if (m_Parameter.GetType() != VAR_STRING)
    {
        field->SetText(FormatValue(m_Parameter));
        field->MoveCaretToEnd();
    }
    if (!held.IsEmpty())
        Confirm(held);
    m_EditorScreen.RestartInstances();
}

void cEffectEditorScreen::cEEVarItem::ApplyList()
{
    cVellocListBox* list = List();
    if (!list)
        return;
    const bool chosen = list->m_Cursor != cVellocListBox::NO_LINE;
    switch (m_Parameter.GetType())
    {
    case VAR_BOOL:
    {
        auto& value = As<cVarBool>(m_Parameter);
        if (chosen)
            value.m_Value = list->m_Cursor != 0;
        else
            list->m_Cursor = value.Get() ? 1 : 0;
        m_EditorScreen.RestartInstances();
        break;
    }
    case VAR_ENUM:
    {
        auto& choice = As<cVarEnum>(m_Parameter);
        if (!chosen)
        {
            list->m_Cursor = choice.m_Index;
            break;
        }
        choice.m_Index = list->m_Cursor;
        m_EditorScreen.RestartInstances();
        break;
    }
    case VAR_FILE:
    case VAR_ARRAY_FILE:
        ChooseFiles();
        break;
    default:
        // The elements of the other lists are shown, not edited.
        break;
    }
}

void cEffectEditorScreen::cEEVarItem::ChooseFiles()
{
    const bool single = m_Parameter.GetType() == VAR_FILE;
    tArray<CString> files;
    CString extension;
    if (single)
    {
        files.Add(As<cVarFile>(m_Parameter).Get());
        extension = As<cVarFile>(m_Parameter).m_Extension;
    }
    else
    {
        files = As<cVarArrayFile>(m_Parameter).m_Elements;
        extension = As<cVarArrayFile>(m_Parameter).m_Extension;
    }
    cVellocListBox& list = *List();
    if (m_EditorScreen.ChooseFiles(files, GetName(), extension, !single))
    {
        const bool changed = !files.IsEmpty();
        if (single && changed)
            As<cVarFile>(m_Parameter).m_Value = files[0];
        else if (!single && changed)
            As<cVarArrayFile>(m_Parameter).m_Elements = files;
        if (!single || changed)
        {
            if (m_EditorScreen.m_CurrentEffect)
                m_EditorScreen.m_CurrentEffect->LoadResources();
            list.Clear();
            FillList();
        }
    }
    // With nothing selected, choosing the row again opens the chooser again.
    list.m_Cursor = cVellocListBox::NO_LINE;
    m_EditorScreen.RestartInstances();
}
