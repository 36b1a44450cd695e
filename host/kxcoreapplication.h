#ifndef KXCOREAPPLICATION_H
#define KXCOREAPPLICATION_H

#include "khostglobal.h"

#include <memory>
#include <vector>

class KxDocument;

// The host's core application interface: the documents open in the suite.
class KHOST_EXPORT KxCoreApplication
{
public:
    KxCoreApplication();
    ~KxCoreApplication();
    KxCoreApplication(const KxCoreApplication&) = delete;
    KxCoreApplication& operator=(const KxCoreApplication&) = delete;

    // Null when no document is open.
    KxDocument* activeDocument() const;
    void setActiveDocument(int index);
    int documentCount() const { return int(m_documents.size()); }

    // Replaces the open documents.
    void setDocuments(std::vector<std::unique_ptr<KxDocument>> documents, int active);

private:
    std::vector<std::unique_ptr<KxDocument>> m_documents;
    int m_active = -1;
};

#endif // KXCOREAPPLICATION_H
