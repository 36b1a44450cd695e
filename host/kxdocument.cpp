/*
 * Holds a document's identifiers; getCloudFileEntry() fills in the file id and ignores a null
 * entry.
 */
#include "kxdocument.h"

KxDocument::KxDocument(quint64 docId, const QString& cloudFileId,
                       const QString& integrityCheckValue)
    : m_docId(docId), m_cloudFileId(cloudFileId), m_integrityCheckValue(integrityCheckValue)
{
}

void KxDocument::getCloudFileEntry(CloudFileEntry* entry) const
{
    if (entry)
        entry->fileId = m_cloudFileId;
}
