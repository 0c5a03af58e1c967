#include "tools/Quillmere/Tracks/TrackOwner.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Quillmere/Tracks/TrackFormat.h"

#include <algorithm>

namespace
{
std::vector<cXmlElement> GetChildrenTagged(cXmlElement parent, std::string_view tag)
{
    std::vector<cXmlElement> children = parent.GetChildren();
    std::erase_if(children, [&](cXmlElement child) { return !child.TagIs(tag); });
    return children;
}

std::vector<cXmlElement> KeepNamed(std::vector<cXmlElement> elements, std::string_view name)
{
    std::erase_if(elements, [&](cXmlElement element) { return !element.TextIs(name); });
    return elements;
}

/// An existing child may have any tag.
cXmlElement FindOrAppend(cXmlElement parent, std::string_view tag, std::string_view name)
{
    const std::vector<cXmlElement> found = KeepNamed(parent.GetChildren(), name);
    return found.empty() ? parent.AppendChild(tag, name) : found.back();
}
} // namespace

double cKeyRange::Normalize(double stored) const
{
    return m_Max == m_Min ? 0 : std::clamp((stored - m_Min) / (m_Max - m_Min), 0.0, 1.0);
}

cXmlElement cTrackOwner::FindSection(std::string_view name) const
{
    const std::vector<cXmlElement> sections = GetSections(name);
    return sections.empty() ? cXmlElement() : sections.back();
}

cTrackBounds cTrackOwner::GetKeyBounds(std::string_view parameter) const
{
    std::vector<double> times;
    std::vector<double> values;
    for (const cXmlElement item : GetItems("Anim"))
    {
        times.push_back(ReadKeyTime(item));
        if (item.TextIs(parameter))
            std::ranges::copy(ReadKeyComponents(item), std::back_inserter(values));
    }

    cTrackBounds bounds;
    bounds.m_Value = {WidenBound(false, parameter, values), WidenBound(true, parameter, values)};
    bounds.m_Time = {WidenBound(false, "Time", times), WidenBound(true, "Time", times)};
    return bounds;
}

double cTrackOwner::WidenBound(bool isUpper, std::string_view itemName, std::span<const double> numbers) const
{
    const std::string_view sectionName = isUpper ? "KeyMax" : "KeyMin";
    const std::vector<cXmlElement> items = GetItems(sectionName, itemName);
    const double stored = items.empty() ? 0 : StringToDouble(items.back().GetAttribute("Value"));

    double bound = stored;
    for (const double number : numbers)
        bound = isUpper ? std::max(bound, number) : std::min(bound, number);
    if (items.empty() || bound != stored)
        WriteKeyBound(sectionName, itemName, bound);
    return bound;
}

void cTrackOwner::WriteKeyBound(std::string_view sectionName, std::string_view itemName, double value) const
{
    const cXmlElement section = FindOrAppend(m_Element, "Section", sectionName);
    const cXmlElement item = FindOrAppend(section, "Item", StringToLower(itemName));
    item.SetAttribute("Value", PrintKeyNumber(value));
    item.SetAttribute("Type", "Number");
}

void cTrackOwner::RemoveParamItems(std::string_view parameter) const
{
    for (const std::string_view sectionName : {"Key", "Anim"})
    {
        for (const cXmlElement item : GetItems(sectionName, parameter))
            item.Detach();
    }
}

void cTrackOwner::PruneTrackSections() const
{
    for (const auto& [name, leastItems] : {std::pair("Key", 2u), std::pair("Anim", 1u)})
    {
        for (const cXmlElement section : GetSections(name))
        {
            if (GetChildrenTagged(section, "Item").size() < leastItems)
                section.Detach();
        }
    }
}

std::vector<cXmlElement> cTrackOwner::GetSections(std::string_view name) const
{
    return KeepNamed(GetChildrenTagged(m_Element, "Section"), name);
}

std::vector<cXmlElement> cTrackOwner::GetItems(std::string_view sectionName) const
{
    std::vector<cXmlElement> items;
    for (const cXmlElement section : GetSections(sectionName))
        std::ranges::copy(GetChildrenTagged(section, "Item"), std::back_inserter(items));
    return items;
}

std::vector<cXmlElement> cTrackOwner::GetItems(std::string_view sectionName, std::string_view itemName) const
{
    return KeepNamed(GetItems(sectionName), itemName);
}
