/*
 * Owns the open documents and the index of the active one, with -1 for none.
 */
#include "kxcoreapplication.h"

#include "kxdocument.h"

KxCoreApplication::KxCoreApplication() = default;
KxCoreApplication::~KxCoreApplication() = default;

KxDocument* KxCoreApplication::activeDocument() const
{
    return m_active >= 0 && m_active < documentCount() ? m_documents.at(size_t(m_active)).get()
                                                       : nullptr;
}

void KxCoreApplication::setActiveDocument(int index)
{
    m_active = index >= 0 && index < documentCount() ? index : -1;
}

void KxCoreApplication::setDocuments(std::vector<std::unique_ptr<KxDocument>> documents, int active)
{
    // The list is replaced before the index is set, because setActiveDocument() checks against the
    // new count: with two documents, index 2 becomes -1.
    m_documents = std::move(documents);
    setActiveDocument(active);
}
