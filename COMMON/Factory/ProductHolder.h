#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Factory/ProductIndex.h"
#include "COMMON/Factory/ProductNode.h"

#include <span>
#include <vector>

/// Files every product that has an identifier under its class, and finds it by that or by a string key. It neither
/// makes nor deletes products. Products.h has the typed lookups and walks that game code uses.
///
/// Walks go in the same order on every machine: a class's own products as they were filed, then its subclasses by
/// ascending class identifier.
class cProductHolder : public tSingleton<cProductHolder>
{
public:
    class iterator;
    class NameIterator;

    ~cProductHolder();

    /// The parent must have been added. Adding a class again does nothing.
    void AddClass(int classID, int parentID);

    /// A product keeps its identifier. Does nothing if it has none; it is an error if it was removed before.
    void Remove(cProduct& product);

    /// Null if there is none.
    cProduct* Search(int id) const;

    /// Whether the class is the other or lies below it. False for a class that has not been added.
    bool IsWithinClass(int classID, int ancestorID) const;

    /// Case does not count in a key, and products may share one. Removing what is not there does nothing.
    void AddHash(const CString& key, cProduct& product);
    void RemoveHash(const CString& key, cProduct& product);

    /// Fills the slots that removed products left, which changes the order of the rest. No walk may be under way.
    void Pack();

    /// Files each class's products in the order of their sequence numbers, leaving no empty slots. A game that was
    /// never saved made them in that order; a loaded one makes those that others own in the owners' order, and is
    /// walked as the unbroken game would be only after this. No walk may be under way.
    void SortBySequence();

    /// The identifier index holds only the products that are filed after its creation. So the pointers of a saved
    /// game lead to the loaded products, never to others with the same identifiers.
    void CreateIDIndex() { m_IDIndex = std::make_unique<cProductIndex>(); }
    void DeleteIDIndex() { m_IDIndex.reset(); }

    /// If the index lacks the identifier or does not exist, the first gives null and the second throws
    /// cItemNotFoundException.
    cProduct* SearchIDIndex(int id) const { return m_IDIndex ? m_IDIndex->Find(id) : nullptr; }
    cProduct& FindInIDIndex(int id) const;

    /// The index stays whole while it is aside: products that come and go meanwhile are filed in the one put in its
    /// place, or in none.
    std::unique_ptr<cProductIndex> TakeIDIndex() { return std::move(m_IDIndex); }
    void PutIDIndex(std::unique_ptr<cProductIndex> index) { m_IDIndex = std::move(index); }

    /// Takes the products that the identifier index holds out of their classes and out of the search by identifier,
    /// in the order of a walk, so that neither a walk nor a search meets them; the index keeps them. A load revives
    /// its products so beside a running game, which ends before they join. No walk may be under way.
    std::vector<cProduct*> SetAsideIndexed();
    /// The products that the identifier index holds, in the order of a walk.
    std::vector<cProduct*> CollectIndexed() const;
    /// Files products set aside again, behind those of their classes; into the identifier index too, if there is one.
    void FileAgain(std::span<cProduct* const> products);

    /// Of a load that failed: every product that the identifier index holds is abandoned (cProduct::AbandonLoad),
    /// so that each goes as an unfinished one, whatever the order in which it and its owner are freed. Returns them,
    /// in the holder's order.
    std::vector<cProduct*> AbandonIndexedProducts() const;

    /// The next sequence number of each class, which a saved game stores and a new game sets to 0.
    std::array<uint32_t, PRODUCT_CLASS_COUNT>& GetSequenceCounters() { return m_SequenceCounters; }

private:
    friend class cProduct;

    int TakeNextID(int classID);
    void ChangeID(cProduct& product, int id);
    void Forget(cProduct& product);

    void Add_Entity(cProduct& product, cProductNode& node);
    void Add_EntityID(cProduct& product);
    void Remove_EntityID(const cProduct& product);

    cProductNode* FindNode(int classID) const;
    cProductNode& RequireNode(int classID) const;

    std::array<std::unique_ptr<cProductNode>, PRODUCT_CLASS_COUNT> m_Nodes;
    std::array<uint32_t, PRODUCT_CLASS_COUNT> m_SequenceCounters{};
    cProductIndex m_AllProducts;
    std::unique_ptr<cProductIndex> m_IDIndex;
};

/// Walks the products of a class and its subclasses. Products may come and go meanwhile: one that is removed is not
/// met, and one that is added is, unless the walk has left its class.
class cProductHolder::iterator
{
public:
    static iterator Begin(int classID) { return iterator(Get().FindNode(classID)); }

    /// Null at the end. If the current product has been removed, this moves on to the next.
    cProduct* Current()
    {
        cProduct* product = m_Node ? m_Node->GetAt(m_Slot) : nullptr;
        return product ? product : Seek();
    }

    void Next()
    {
        ++m_Slot;
        Current();
    }

private:
    explicit iterator(const cProductNode* top) : m_Top(top), m_Node(top) { Seek(); }

    cProduct* Seek();

    const cProductNode* m_Top;
    const cProductNode* m_Node;
    size_t m_Slot = 0;
};

/// Walks the products of a class and its subclasses that have a string key. Removing a key meanwhile is safe, but
/// may make the walk miss a product: collect them first.
class cProductHolder::NameIterator
{
public:
    static NameIterator Begin(int classID, CString key) { return {Get().FindNode(classID), key.MakeUpper()}; }

    /// Null at the end.
    cProduct* Current();

    void Next()
    {
        ++m_Position;
        Current();
    }

private:
    NameIterator(const cProductNode* top, CString key) : m_Key(std::move(key)), m_Top(top), m_Node(top) { Current(); }

    CString m_Key;
    const cProductNode* m_Top;
    const cProductNode* m_Node;
    size_t m_Position = 0; ///< In the key's bucket.
};
