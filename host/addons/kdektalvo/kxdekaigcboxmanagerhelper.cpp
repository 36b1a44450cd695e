/*
 * Hands each request to openAigcBox with the guarded pointer m_box, whose box is deleted with the
 * helper.
 */
#include "kxdekaigcboxmanagerhelper.h"

#include "kdekaigcbox.h"

KxDekAigcBoxManagerHelper::~KxDekAigcBoxManagerHelper()
{
    delete m_box.data();
}

void KxDekAigcBoxManagerHelper::showDekAigcBox(const QVariantMap& params)
{
    openAigcBox(m_box, QStringLiteral("KxDekAigcBoxManagerHelper"),
                QStringLiteral("showDekAigcBox"), params);
}
