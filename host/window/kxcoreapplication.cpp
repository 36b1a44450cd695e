#include "window/kxcoreapplication.h"

#include "window/kxdocument.h"

KxCoreApplication::KxCoreApplication() = default;
KxCoreApplication::~KxCoreApplication() = default;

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
    setActiveDocument(active);
}
