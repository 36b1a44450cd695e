/*
 * Records tip codes with their widgets in call order and lists those whose widget still exists.
 * QPointer turns null when a widget is destroyed, which is how bindings() tells.
 */
#include "app/ktipsclientmgr.h"

#include "app/kxapplication.h"

void KTipsClientMgr::bindTarget(int code, QWidget* target)
{
    if (target)
        m_bindings.append({code, target});
}

QList<QPair<int, QWidget*>> KTipsClientMgr::bindings() const
{
    QList<QPair<int, QWidget*>> out;
    for (const auto& binding : m_bindings) {
        if (binding.second)
            out.append({binding.first, binding.second.data()});
    }
    return out;
}

KTipsClientMgr* tipsClientMgrInstance()
{
    KxApplication* app = KxApplication::instance();
    return app ? app->tipsClientMgr() : nullptr;
}
