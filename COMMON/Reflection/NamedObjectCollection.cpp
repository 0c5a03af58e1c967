#include "COMMON/Reflection/NamedObjectCollection.h"

#include "COMMON/Reflection/Serializer/ObjectSerializer.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

void cNamedObjectCollection::Add(cNamedObject* object)
{
    if (object)
        AddAs(object->GetName(), object);
}

void cNamedObjectCollection::AddAs(const CString& name, cNamedObject* object)
{
    if (!object)
        return;
    m_Objects.Add(name, object);
    Raise(cNamedObjectEventArg::Added, object);
}

void cNamedObjectCollection::Unlink(cNamedObject* object)
{
    if (object && !m_Objects.Remove(object->GetName(), object))
        m_Objects.Remove(object->GetName());
}

void cNamedObjectCollection::NotifyRemoved(cNamedObject* object)
{
    Raise(cNamedObjectEventArg::Removed, object);
}

void cNamedObjectCollection::Rename(cNamedObject* object, const CString& newName)
{
    if (!object)
        return;
    const CString oldName = object->GetName();

    m_IsMuted = true;
    Unlink(object);
    object->SetName(newName);
    Add(object);
    m_IsMuted = false;

    Raise(cNamedObjectEventArg::NameChanged, object, oldName);
}

std::vector<tRef<cObject>> cNamedObjectCollection::Load(cObjectSerializer& serializer, const CString& fileName,
                                                        bool initialize)
{
    if (!FileExists(fileName))
        throw cFileNotFoundException(fileName);

    cInfAnalyzer file(fileName);
    BeforeLoad(file.GetRootSection());

    std::vector<tRef<cObject>> objects;
    for (cIASection& section : file.GetRootSection().GetSections())
    {
        tRef<cObject> object = serializer.ReadSection({serializer, section, false}, nullptr);
        if (!object)
            continue;
        if (initialize)
            object->Initialize();
        objects.push_back(std::move(object));
    }
    return objects;
}

void cNamedObjectCollection::Save(cObjectSerializer& serializer, const CString& fileName) const
{
    cInfAnalyzer file;
    for (const auto& [name, object] : m_Objects)
    {
        if (!m_Filters.Matches(object))
            serializer.WriteObject({serializer, file.GetRootSection(), true}, object, object->GetName());
    }
    file.SaveAs(fileName);
}

void cNamedObjectCollection::Raise(cNamedObjectEventArg::eKind kind, cNamedObject* object, const CString& oldName)
{
    if (!m_IsMuted)
        m_Events.Fire(EVENT_CHANGED, cEvent::ANY_PARAM, MakeRef<cNamedObjectEventArg>(kind, object, oldName).Get());
}
