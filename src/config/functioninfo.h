#ifndef FUNCTIONINFO_H
#define FUNCTIONINFO_H

#include "config/baseinfo.h"
#include "config/ktalvoentrytypes.h"
#include "ktalvoentryglobal.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One clickable AI function of the entry's menu.
struct KTALVOENTRY_EXPORT FunctionInfo
{
    bool isSwitch = false;
    ButtonType buttonType = ButtonType(-1);
    ExecAction execAction = ExecAction(-1);
    QString pluginName;
    BaseInfo baseInfo;

    // A function needs a title to be shown and a key to be dispatched.
    bool isValid() const;
    // The common keys plus "exec_action", "plugin_name", "button_type" and "is_switch".
    QVariantMap toVariantMap() const;
    // Forgets the function; buttonType is kept.
    void reset();
};

Q_DECLARE_METATYPE(FunctionInfo)

#endif // FUNCTIONINFO_H
