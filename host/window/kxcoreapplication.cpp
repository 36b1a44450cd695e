/*
 * Owns the open documents and the index of the active one, and hands out the instance made last
 * through a file-wide pointer.
 */
#include "window/kxcoreapplication.h"

#include "window/kxdocument.h"

namespace {
KxCoreApplication* g_instance = nullptr;
} // namespace

KxCoreApplication::KxCoreApplication()
{
    g_instance = this;
}

KxCoreApplication::~KxCoreApplication()
{
    // An older instance that dies leaves a newer one registered.
    if (g_instance == this)
        g_instance = nullptr;
}

KxCoreApplication* KxCoreApplication::instance()
{
    return g_instance;
}

KxDocument* KxCoreApplication::activeDocument() const
{
    return document(m_active);
}

KxDocument* KxCoreApplication::document(int index) const
{
    return index >= 0 && index < documentCount() ? m_documents.at(size_t(index)).get() : nullptr;
}

void KxCoreApplication::setActiveDocument(int index)
{
    m_active = index >= 0 && index < documentCount() ? index : -1;
}

void KxCoreApplication::setDocuments(std::vector<std::unique_ptr<KxDocument>> documents, int active)
{
    m_documents = std::move(documents);
    // Checked against the new list, so it must follow the move: index 3 of two documents becomes
    // -1.
    setActiveDocument(active);
}
