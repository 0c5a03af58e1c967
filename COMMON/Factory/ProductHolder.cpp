#include "COMMON/Factory/ProductHolder.h"

#include <algorithm>

#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"

namespace
{
constexpr const char* PROFILE_GROUP = "ProductHolder";
} // namespace

cProductHolder::~cProductHolder()
{
    for (const auto& node : m_Nodes)
    {
        for (size_t slot = 0; node && slot < node->m_Products.size(); ++slot)
        {
            if (cProduct* product = node->m_Products[slot])
                product->m_Slot = cProduct::NOT_FILED;
        }
    }
}

void cProductHolder::AddClass(int classID, int parentID)
{
    if (m_Nodes.at(classID))
        return;

    auto node = std::make_unique<cProductNode>();
    node->m_ClassID = classID;
    if (classID != ROOT_CLASS_ID)
        RequireNode(parentID).AddChild(*node);
    m_Nodes[classID] = std::move(node);
}

bool cProductHolder::IsWithinClass(int classID, int ancestorID) const
{
    for (const cProductNode* node = FindNode(classID); node; node = node->m_Parent)
    {
        if (node->m_ClassID == ancestorID)
            return true;
    }
    return false;
}

int cProductHolder::TakeNextID(int classID)
{
    uint32_t& counter = m_SequenceCounters.at(classID);
    for (uint32_t tried = 0; tried < ENTITY_SEQUENCE_COUNT; ++tried)
    {
        const int id = MakeEntityID(classID, counter);
        counter = (counter + 1) % ENTITY_SEQUENCE_COUNT;
        if (id != NO_ENTITY_ID && !m_AllProducts.Find(id))
            return id;
    }
    throw cException(CStringFormat("All identifiers of class %d are in use", classID));
}

void cProductHolder::ChangeID(cProduct& product, int id)
{
    cProductNode& node = RequireNode(ClassOfEntityID(id));
    if (product.IsFiled() && ClassOfEntityID(product.m_ID) == node.m_ClassID)
        Remove_EntityID(product);
    else if (product.IsFiled())
        Remove(product);

    product.m_ID = id;
    if (!product.IsFiled())
        Add_Entity(product, node);
    Add_EntityID(product);
}

void cProductHolder::Add_Entity(cProduct& product, cProductNode& node)
{
    PROFILE_SCOPE(PROFILE_GROUP, "Add");
    node.m_Products.push_back(&product);
    product.m_Slot = static_cast<int>(node.m_Products.size()) - 1;
}

void cProductHolder::Add_EntityID(cProduct& product)
{
    PROFILE_SCOPE(PROFILE_GROUP, "Add_Entity");
    m_AllProducts.Add(product);
    if (m_IDIndex)
        m_IDIndex->Add(product);
}

void cProductHolder::Remove(cProduct& product)
{
    if (product.m_ID == NO_ENTITY_ID)
        return;
    if (!product.IsFiled())
    {
        LogError("Entity not found");
        return;
    }

    Remove_EntityID(product);

    PROFILE_SCOPE(PROFILE_GROUP, "Remove");
    m_Nodes[ClassOfEntityID(product.m_ID)]->m_Products[product.m_Slot] = nullptr;
    product.m_Slot = cProduct::NOT_FILED;
}

void cProductHolder::Remove_EntityID(const cProduct& product)
{
    PROFILE_SCOPE(PROFILE_GROUP, "Remove_EntityID");
    m_AllProducts.Remove(product);
    if (m_IDIndex)
        m_IDIndex->Remove(product);
}

void cProductHolder::Forget(cProduct& product)
{
    if (product.IsFiled())
        Remove(product);

    // Classes take their keys out themselves, so this search is for a product that ends half made.
    for (const auto& node : m_Nodes)
    {
        if (product.m_KeyCount == 0)
            return;
        if (!node)
            continue;

        std::vector<CString> keys;
        for (const auto& [key, keyed] : node->m_Keys)
        {
            if (keyed == &product)
                keys.push_back(key);
        }
        for (const CString& key : keys)
            product.m_KeyCount -= node->m_Keys.Remove(key, &product);
    }
}

cProduct* cProductHolder::Search(int id) const
{
    PROFILE_SCOPE(PROFILE_GROUP, "Search");
    return m_AllProducts.Find(id);
}

cProduct& cProductHolder::FindInIDIndex(int id) const
{
    cProduct* product = SearchIDIndex(id);
    if (!product)
        throw cItemNotFoundException(std::to_string(static_cast<uint32_t>(id)));
    return *product;
}

void cProductHolder::AddHash(const CString& key, cProduct& product)
{
    PROFILE_SCOPE(PROFILE_GROUP, "AddHash");
    RequireNode(product.GetClassID()).m_Keys.Add(CString(key).MakeUpper(), &product);
    ++product.m_KeyCount;
}

void cProductHolder::RemoveHash(const CString& key, cProduct& product)
{
    PROFILE_SCOPE(PROFILE_GROUP, "RemoveHash");
    cProductNode* node = FindNode(product.GetClassID());
    if (node && node->m_Keys.Remove(CString(key).MakeUpper(), &product))
        --product.m_KeyCount;
}

void cProductHolder::Pack()
{
    PROFILE_SCOPE(PROFILE_GROUP, "Pack");
    for (const auto& node : m_Nodes)
    {
        for (size_t slot = 0; node && slot < node->m_Products.size();)
        {
            if (cProduct* product = node->m_Products[slot])
                product->m_Slot = static_cast<int>(slot++);
            else
            {
                node->m_Products[slot] = node->m_Products.back();
                node->m_Products.pop_back();
            }
        }
    }
}

void cProductHolder::SortBySequence()
{
    PROFILE_SCOPE(PROFILE_GROUP, "SortBySequence");
    for (const auto& node : m_Nodes)
    {
        if (!node)
            continue;
        std::vector<cProduct*>& products = node->m_Products;
        std::erase(products, nullptr);
        std::ranges::stable_sort(products, {},
                                 [](const cProduct* product) { return SequenceOfEntityID(product->m_ID); });
        for (size_t slot = 0; slot < products.size(); ++slot)
            products[slot]->m_Slot = static_cast<int>(slot);
    }
}

cProductNode* cProductHolder::FindNode(int classID) const
{
    return classID >= 0 && classID < PRODUCT_CLASS_COUNT ? m_Nodes[classID].get() : nullptr;
}

cProductNode& cProductHolder::RequireNode(int classID) const
{
    cProductNode* node = FindNode(classID);
    if (!node)
        throw cException(CStringFormat("Product class %d is not registered", classID));
    return *node;
}

cProduct* cProductHolder::iterator::Seek()
{
    for (; m_Node; m_Node = m_Node->GetNextUnder(*m_Top), m_Slot = 0)
    {
        for (; m_Slot < m_Node->m_Products.size(); ++m_Slot)
        {
            if (cProduct* product = m_Node->m_Products[m_Slot])
                return product;
        }
    }
    return nullptr;
}

cProduct* cProductHolder::NameIterator::Current()
{
    for (; m_Node; m_Node = m_Node->GetNextUnder(*m_Top), m_Position = 0)
    {
        for (const auto bucket = m_Node->m_Keys.EntriesNear(m_Key); m_Position < bucket.size(); ++m_Position)
        {
            if (bucket[m_Position]->first == m_Key)
                return bucket[m_Position]->second;
        }
    }
    return nullptr;
}

std::vector<cProduct*> cProductHolder::CollectIndexed() const
{
    std::vector<cProduct*> indexed;
    if (!m_IDIndex)
        return indexed;
    for (auto walk = iterator::Begin(ROOT_CLASS_ID); cProduct* product = walk.Current(); walk.Next())
        if (m_IDIndex->Holds(*product))
            indexed.push_back(product);
    return indexed;
}

std::vector<cProduct*> cProductHolder::SetAsideIndexed()
{
    std::vector<cProduct*> aside = CollectIndexed();
    for (cProduct* product : aside)
    {
        m_AllProducts.Remove(*product);
        m_Nodes[ClassOfEntityID(product->m_ID)]->m_Products[product->m_Slot] = nullptr;
        product->m_Slot = cProduct::NOT_FILED;
    }
    return aside;
}

void cProductHolder::FileAgain(std::span<cProduct* const> products)
{
    for (cProduct* product : products)
    {
        Add_Entity(*product, RequireNode(ClassOfEntityID(product->m_ID)));
        Add_EntityID(*product);
    }
}

std::vector<cProduct*> cProductHolder::AbandonIndexedProducts() const
{
    std::vector<cProduct*> indexed = CollectIndexed();
    for (cProduct* product : indexed)
        product->AbandonLoad();
    return indexed;
}
