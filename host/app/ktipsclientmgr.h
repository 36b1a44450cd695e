#ifndef KTIPSCLIENTMGR_H
#define KTIPSCLIENTMGR_H

#include "khostglobal.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QWidget>

// The suite's tips manager: binds guidance tips to widgets by a tip code.
class KHOST_EXPORT KTipsClientMgr : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void bindTarget(int code, QWidget* target);
    // Bindings that are still alive, in order.
    QList<QPair<int, QWidget*>> bindings() const;

private:
    QList<QPair<int, QPointer<QWidget>>> m_bindings;
};

// Null while no application object runs.
KHOST_EXPORT KTipsClientMgr* tipsClientMgrInstance();

#endif // KTIPSCLIENTMGR_H
