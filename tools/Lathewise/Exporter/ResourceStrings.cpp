#include "tools/Lathewise/Exporter/ResourceStrings.h"

#include <utility>

namespace
{
constexpr std::pair<eResourceString, const char*> STRING_TABLE[] = {
    {eResourceString::ClassName, "Lathewise"},
    {eResourceString::LongDescription, "Autodesk 3D Studio Scene File"},
    {eResourceString::ShortDescription, "Bmod"},
    {eResourceString::Author, "Northvane"},
    {eResourceString::Copyright, "Copyright Northvane"},
    {eResourceString::MessageCaption, "LATHEWISE"},
    {eResourceString::Category, "Scene Export"},
    {eResourceString::LibraryDescription, "Bmod file exporter (Northvane)"},
    {eResourceString::NoData, "No data to export"},
    {eResourceString::CannotCreateFile, "Can't create output file"},
    {eResourceString::WriteError, "Write error on file"},
};
} // namespace

const char* GetResourceString(eResourceString id)
{
    for (const auto& [entryId, text] : STRING_TABLE)
    {
        if (entryId == id)
            return text;
    }
    return nullptr;
}
