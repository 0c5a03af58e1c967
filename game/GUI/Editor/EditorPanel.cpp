// The panel of the selected entity: its name and transform in fields, and its keys in the property list.
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorEntities.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/TextFit.h"
#include "game/GUI/TypedNumber.h"
#include "game/GameLogic/LevelValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr const char* POSITION_FIELDS[] = {"EntityPosX", "EntityPosY", "EntityPosZ"};
constexpr const char* SCALE_FIELDS[] = {"EntityScaleX", "EntityScaleY", "EntityScaleZ"};
constexpr const char* AXIS_FIELDS[] = {"EntityRotX", "EntityRotY", "EntityRotZ"};
constexpr const char* ANGLE_FIELD = "EntityRotW";
/// The keys of an entity's section that name another entity of the level by its StringID, with what the key tells of
/// the entity that it names.
constexpr struct
{
    const char* m_Key;
    const char* m_Relation;
} REFERENCES[] = {{"OrbitsAround", "orbits"}, {"TargetEntity", "heads for"}, {"OtherNode", "leads to"}};

const cSolarSystem* GetSolarSystemOf(const cEntity& entity)
{
    const auto* spaceEntity = KindCast<cSpaceEntity>(&entity);
    return spaceEntity ? spaceEntity->GetSolarSystem() : nullptr;
}

/// A key's row wider than the list ends in an ellipsis at the list's edge rather than in half a letter; its value
/// editor shows the whole value.
CString FittedRow(const CString& row, const cVellocListBox& list)
{
    cText& printer = cText::Get();
    printer.SelectFont(list.GetFont());
    return CString(CutToWidth(row.Str(), list.GetArea().GetRect().width, printer));
}

void FitRows(cVellocListBox& list)
{
    for (CString& row : list.m_Lines)
        row = FittedRow(row, list);
}
} // namespace

void cEditorScreen::RefreshEntityPanel()
{
    cVellocListBox* properties = List("PropEntityListBox");
    cSpaceEntity* entity = GetSelectedEntity();
    cEditorEntry* entry = entity && m_Entities ? m_Entities->FindEntry(entity) : nullptr;
    // A value being typed belongs to rows that go now.
    m_SelectedProperty = nullptr;
    if (entry && properties)
    {
        // The keys are listed as a save will write them, so a moved, turned or scaled entity shows its new ones.
        entry->WritePosition();
        entry->WriteRotation();
        entry->WriteScale();
        entry->m_Root->FillListBox(*properties);
        FitRows(*properties);
        m_PropertyNode = entry->m_Root.get();
    }
    else
    {
        if (properties)
            properties->Clear();
        m_PropertyNode = nullptr;
    }
    if (!entity)
    {
        SetFieldText("EntityName", {});
        SetFieldText("EntityBaseName", {});
        for (int i = 0; i < 3; ++i)
        {
            SetFieldText(POSITION_FIELDS[i], "0");
            SetFieldText(SCALE_FIELDS[i], "0.00");
            SetFieldText(AXIS_FIELDS[i], "0.0");
        }
        SetFieldText(ANGLE_FIELD, "0");
        return;
    }
    SetFieldText("EntityName", entity->GetStringID());
    const CString base = entity->GetBase() ? entity->GetBase()->GetName() : CString();
    SetFieldText("EntityBaseName", StringRemoveExtension(StringGetFileName(base)));
    const tVec3<float> position = entity->GetPosition();
    const tVec3<float>& size = entity->GetSize();
    const tVec4 axisAngle = AxAngFromQuat(entity->GetRotation());
    for (int i = 0; i < 3; ++i)
    {
        SetFieldText(POSITION_FIELDS[i], CStringFormat("%.0f", position[i]));
        SetFieldText(SCALE_FIELDS[i], CStringFormat("%.2f", size[i]));
    }
    SetFieldText(AXIS_FIELDS[0], CStringFormat("%.1f", axisAngle.x));
    SetFieldText(AXIS_FIELDS[1], CStringFormat("%.1f", axisAngle.y));
    SetFieldText(AXIS_FIELDS[2], CStringFormat("%.1f", axisAngle.z));
    SetFieldText(ANGLE_FIELD, CStringFormat("%.0f", axisAngle.w * 180.0 / std::numbers::pi));
}

void cEditorScreen::OnEntityFieldChanged()
{
    if (cSpaceEntity* entity = GetSelectedEntity())
    {
        const auto* nameField = KindCast<cVellocEditField>(m_Screen->FindControl("EntityName"));
        const CString oldID = entity->GetStringID();
        CString newID = nameField ? nameField->GetText() : oldID;
        newID.MakeLower();
        const auto number = [this](std::string_view name) {
            const auto* field = KindCast<cVellocEditField>(m_Screen->FindControl(name));
            return field ? ReadWholeFloat(field->GetText().View()).m_Value : 0.0f;
        };
        tVec3<float> position, scale, axis;
        for (int i = 0; i < 3; ++i)
        {
            position[i] = number(POSITION_FIELDS[i]);
            scale[i] = number(SCALE_FIELDS[i]);
            axis[i] = number(AXIS_FIELDS[i]);
        }
        // A refusal applies none of the fields: the refilled panel shows what the entity holds.
        CString refusal = newID == oldID ? CString() : RefusalOfName(newID, *entity);
        if (const std::optional<CString> why = WhyANumberIsRefused(); refusal.IsEmpty() && why)
            refusal = "Not changed: " + *why;
        if (refusal.IsEmpty() && !LevelValues::IsWithinSpace(position.x, position.y, position.z))
            refusal = CStringFormat("Not changed: %g, %g, %g lies beyond the game's space, %g from the centre",
                                    position.x, position.y, position.z, LevelValues::SPACE_RADIUS);
        // A size of 0 along an axis leaves nothing to see or to pick, and -0 is the same.
        const auto isTooSmall = [](float size) { return std::fabs(size) < SMALLEST_SCALE; };
        if (refusal.IsEmpty() && (isTooSmall(scale.x) || isTooSmall(scale.y) || isTooSmall(scale.z)))
            refusal = CStringFormat("Not changed: a scale under %.2f leaves %s with no size", SMALLEST_SCALE, oldID);
        if (!refusal.IsEmpty())
        {
            Refuse(refusal);
            FillEntityList();
            return;
        }
        if (newID != oldID)
        {
            entity->SetStringID(newID);
            RenameReferences(oldID, newID);
        }
        const float angle = static_cast<float>(number(ANGLE_FIELD) / 180.0 * std::numbers::pi);
        entity->SetPosition(position);
        entity->SetSize(scale);
        entity->SetRotation(QuatFromAxAng(axis, angle));
        MarkChanged();
    }
    FillEntityList();
}

void cEditorScreen::OnNameFieldKey(int field)
{
    const auto* edit = KindCast<cVellocEditField>(m_Screen->FindControl(NAME_FIELDS[field]));
    if (edit && edit->GetRefusal() && edit->GetRefusal()->m_Reason == cVellocEditField::eRefusal::Length)
        Refuse(CStringFormat("A name holds at most %d characters", edit->GetMaxLength()));
}

std::optional<CString> cEditorScreen::WhyANumberIsRefused() const
{
    std::vector<const char*> fields(std::begin(POSITION_FIELDS), std::end(POSITION_FIELDS));
    fields.insert(fields.end(), std::begin(SCALE_FIELDS), std::end(SCALE_FIELDS));
    fields.insert(fields.end(), std::begin(AXIS_FIELDS), std::end(AXIS_FIELDS));
    fields.push_back(ANGLE_FIELD);
    for (const char* name : fields)
        if (const auto* field = KindCast<cVellocEditField>(m_Screen->FindControl(name)))
            if (CString why = WhyNotANumber(field->GetText().View()); !why.IsEmpty())
                return why;
    return std::nullopt;
}

CString cEditorScreen::RefusalOfName(const CString& stringID, const cEntity& entity) const
{
    if (stringID.IsEmpty())
        return "Not renamed: an entity needs a name";
    if (stringID.GetLength() > MAX_NAME_LENGTH)
        return CStringFormat("Not renamed: a name holds at most %d characters, not %d", MAX_NAME_LENGTH,
                             stringID.GetLength());
    for (const cEntity& other : ProductsNamed<cEntity>(stringID))
        if (&other != &entity && other.IsAlive())
            return "Not renamed: " + stringID + " is the name of another entity";
    // The editor writes only the shown solar system: a partner in another would lead nowhere.
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (node.GetSolarSystem() != GetSolarSystemOf(entity) &&
            StringEqualsNoCase(node.m_OtherNodeName, entity.GetStringID()))
            return "Not renamed: the jump node " + node.GetStringID() + " of another solar system leads to it";
    // As a section's name and as a value of a key that names it.
    cInfAnalyzer tree;
    tree.GetRootSection().AddSection(stringID).AddItem("OrbitsAround", stringID);
    return RefusalUnlessItReadsBack(stringID, tree);
}

CString cEditorScreen::RefusalOfDeletion(const cSpaceEntity& entity) const
{
    const CString& id = entity.GetStringID();
    if (const cSolarSystem* system = entity.GetSolarSystem(); system && StringEqualsNoCase(system->m_SunStringID, id))
        return "Not deleted: " + id + " is the sun of " + system->GetName();
    // As the save writes the solar system's entities: each key that names it would name nothing.
    if (m_Entities)
        for (int i = 0; i < m_Entities->GetCount(); ++i)
            for (const cEditorEntry& entry = m_Entities->GetEntry(i); const auto& reference : REFERENCES)
                if (const cEditorItem* item = entry.m_Root->FindItem(reference.m_Key);
                    entry.m_Entity != &entity && item && !item->m_Values.empty() &&
                    StringEqualsNoCase(item->m_Values[0], id))
                    return "Not deleted: " + entry.m_Root->m_Name + " " + reference.m_Relation + " " + id;
    for (const cJumpNode& node : AllProducts<cJumpNode>())
        if (&node != &entity && node.GetSolarSystem() != entity.GetSolarSystem() &&
            StringEqualsNoCase(node.m_OtherNodeName, id))
            return "Not deleted: the jump node " + node.GetStringID() + " of another solar system leads to " + id;
    return {};
}

void cEditorScreen::RenameReferences(const CString& oldID, const CString& newID)
{
    const auto rename = [&](CString& name) {
        if (StringEqualsNoCase(name, oldID))
            name = newID;
    };
    if (m_Entities)
        for (int i = 0; i < m_Entities->GetCount(); ++i)
            for (const auto& reference : REFERENCES)
                if (cEditorItem* item = m_Entities->GetEntry(i).m_Root->FindItem(reference.m_Key);
                    item && !item->m_Values.empty())
                    rename(item->m_Values[0]);
    for (cPlanet& planet : AllProducts<cPlanet>())
        rename(planet.m_OrbitsAroundName);
    for (cJumpNode& node : AllProducts<cJumpNode>())
        rename(node.m_OtherNodeName);
    // The solar system's own section names its sun.
    for (cSolarSystem& system : AllProducts<cSolarSystem>())
        rename(system.m_SunStringID);
}

void cEditorScreen::SelectInEntityList(cSpaceEntity* entity)
{
    cVellocListBox* list = List("EntityListBox");
    if (!list)
        return;
    if (!entity)
    {
        list->m_Cursor = cVellocListBox::NO_LINE;
        return;
    }
    for (int line = 0; line < list->GetLineCount(); ++line)
    {
        if (list->GetLineValue(line).GetObject<cSpaceEntity>() == entity)
        {
            list->m_Cursor = line;
            return;
        }
    }
}

void cEditorScreen::ClearPropertyList()
{
    m_SelectedProperty = nullptr;
    m_PropertyNode = nullptr;
    if (cVellocControl* edit = m_Screen ? m_Screen->FindControl("PropEntityEdit") : nullptr)
        edit->Hide();
    if (cVellocListBox* list = List("PropEntityListBox"))
        list->Clear();
}

void cEditorScreen::OnPropEntityListBoxChanged()
{
    cVellocListBox* list = List("PropEntityListBox");
    if (!list || list->m_Cursor == cVellocListBox::NO_LINE)
        return;
    const cVellocRowValue value = list->GetSelectedValue();
    if (cEditorNode* node = value.GetObject<cEditorNode>())
    {
        node->FillListBox(*list);
        FitRows(*list);
        m_PropertyNode = node;
        m_SelectedProperty = nullptr;
        return;
    }
    cEditorItem* item = value.GetObject<cEditorItem>();
    auto* edit = KindCast<cVellocEditField>(m_Screen->FindControl("PropEntityEdit"));
    if (!item || !edit)
        return;
    m_SelectedProperty = item;
    const CString label = item->m_Name + ": ";
    list->m_Lines[static_cast<size_t>(list->m_Cursor)] = cTranslator::Get().Translate(label.View());
    // The field stands over the value of its row as the list draws it, in the list's font and line height, and ends
    // where the list does, short of its scroll bar.
    cText& printer = cText::Get();
    printer.SelectFont(list->GetFont());
    const float width = printer.GetTextWidth(label, 1000);
    const cVellocRect area = list->GetArea().GetRect();
    edit->GetArea().SetPosition(area.x + width, list->GetLineTop(list->m_Cursor));
    edit->GetArea().SetSize(std::max(area.width - width, 0.0f), edit->GetArea().GetRect().height);
    edit->Show();
    edit->SetText(item->GetJoinedValues());
    edit->UpdateTextLayout();
    edit->MoveCaretToEnd();
    if (cVelloc* velloc = cVelloc::Get())
        velloc->SetFocus(edit);
}

void cEditorScreen::OnPropEntityEditChanged()
{
    const auto* edit = KindCast<cVellocEditField>(m_Screen->FindControl("PropEntityEdit"));
    if (!m_SelectedProperty || !edit)
        return;
    cEditorItem typed(m_SelectedProperty->m_Name);
    typed.m_Values = {edit->GetText()};
    cInfAnalyzer tree;
    typed.AddToSection(tree.GetRootSection().AddSection("Entity"));
    if (!ReadsBackAsWritten(tree))
    {
        // The row shows the key as it was once the focus leaves the field.
        Refuse("Not changed: the solar system's file cannot hold the value " + edit->GetText());
        return;
    }
    m_SelectedProperty->m_Values = std::move(typed.m_Values);
    MarkChanged();
}

void cEditorScreen::OnPropEntityEditFocusLost()
{
    if (cVellocControl* edit = m_Screen->FindControl("PropEntityEdit"))
        edit->Hide();
    cVellocListBox* list = List("PropEntityListBox");
    // A refill since the field opened may have taken the row and the key away.
    if (!list || !m_SelectedProperty || list->m_Cursor == cVellocListBox::NO_LINE ||
        list->GetSelectedValue().GetObject<cEditorItem>() != m_SelectedProperty)
        return;
    list->m_Lines[static_cast<size_t>(list->m_Cursor)] =
        FittedRow(cTranslator::Get().Translate(m_SelectedProperty->GetRowText().View()), *list);
}
