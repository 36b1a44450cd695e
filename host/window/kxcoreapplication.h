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

    // The application's (KxApplication::coreApplication); null without an application.
    static KxCoreApplication* instance();

    // Null when no document is open.
    KxDocument* activeDocument() const;
    // -1 when no document is open.
    int activeDocumentIndex() const { return m_active; }
    void setActiveDocument(int index);
    int documentCount() const { return int(m_documents.size()); }
    // The document at an index of the profile's "documents"; null out of range. Documents are
    // replaced when the profile changes: look them up again rather than keeping them.
    KxDocument* document(int index) const;

    // Replaces the open documents.
    void setDocuments(std::vector<std::unique_ptr<KxDocument>> documents, int active);

private:
    std::vector<std::unique_ptr<KxDocument>> m_documents;
    int m_active = -1;
};

#endif // KXCOREAPPLICATION_H
