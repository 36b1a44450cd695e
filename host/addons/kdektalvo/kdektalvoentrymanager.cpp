/*
 * Lends its box pointer to openAigcBox and deletes the box itself, whose parent is a window, not
 * this object.
 */
#include "kdektalvoentrymanager.h"

#include "kdekaigcbox.h"

KDekTalvoEntryManager::~KDekTalvoEntryManager()
{
    delete m_box.data();
}

void KDekTalvoEntryManager::showTalvoAigcBox(const QVariantMap& params)
{
    openAigcBox(m_box, QStringLiteral("KDekTalvoEntryManager"), QStringLiteral("showTalvoAigcBox"),
                params);
}
