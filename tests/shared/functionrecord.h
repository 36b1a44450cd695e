#ifndef FUNCTIONRECORD_H
#define FUNCTIONRECORD_H

#include "config/functioninfo.h"

#include <QString>
#include <QVariantMap>

// A function's record as the parser makes it, titled by its key, for the assistant's pane
// plug-in; action -1 is a function without "exec_action".
inline FunctionInfo functionRecord(const QString& key, int action = -1,
                                   const QVariantMap& customParams = QVariantMap())
{
    FunctionInfo info;
    info.baseInfo.aiFuncKey = key;
    info.baseInfo.title = key;
    info.baseInfo.customParams = customParams;
    info.pluginName = QStringLiteral("ktaskpaneltalvo");
    info.execAction = ExecAction(action);
    return info;
}

#endif // FUNCTIONRECORD_H
