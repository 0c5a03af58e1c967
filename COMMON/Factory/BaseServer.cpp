#include "COMMON/Factory/BaseServer.h"

cBaseProduct& cBaseServer::Add(std::string_view name, std::unique_ptr<cBaseProduct> base)
{
    return *m_Bases.Add(StringToUpper(name), std::move(base));
}

cBaseProduct* cBaseServer::Find(std::string_view name) const
{
    const auto* base = m_Bases.Find(StringToUpper(name));
    return base ? base->get() : nullptr;
}
