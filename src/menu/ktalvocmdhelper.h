#ifndef KTALVOCMDHELPER_H
#define KTALVOCMDHELPER_H

#include "config/configinfo.h"
#include "config/directoryinfo.h"
#include "config/entryinfo.h"
#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QString>

class KListCommand;
class KRbTabCommand;
class KTalvoFunctionOwner;

// Builds the AI tab's commands from the entry configuration: every node that passes the
// visibility rules of appName becomes a command with the properties the ribbon and the reports
// read, and every function is connected to the owning entry
// (KTalvoFunctionOwner::connectFunctionCmd). Without an owner no function is built. A filled
// tab's controls get their key tips (KTalvoKeyTips).
class KTALVOENTRY_EXPORT KTalvoCmdHelper
{
public:
    KTalvoCmdHelper() = delete;

    static void createRbTabCmds(KTalvoFunctionOwner* owner, const QString& appName,
                                KRbTabCommand* tab, const EntryInfo& entryInfo, int equityStatus,
                                bool isDefaultConfig);
    static void createCmdsByConfigList(KTalvoFunctionOwner* owner, const QString& appName,
                                       KListCommand* list, const QList<ConfigInfo>& childList,
                                       int equityStatus, bool isDefaultConfig, bool topLevel);
    static void createCmdByConfigInfo(KTalvoFunctionOwner* owner, const QString& appName,
                                      KListCommand* list, const ConfigInfo& item, int equityStatus,
                                      bool isDefaultConfig, bool topLevel);
    static void createDirectoryCmd(KTalvoFunctionOwner* owner, const QString& appName,
                                   KListCommand* list, const DirectoryInfo& info, int equityStatus,
                                   bool isDefaultConfig);
    static void createFunctionCmd(KTalvoFunctionOwner* owner, const QString& appName,
                                  KListCommand* list, const FunctionInfo& info, int equityStatus);
    // Why the builder refuses a node of this type at this level, as it logs it; empty when the
    // node may stand there. Only categories may stand at the top level.
    static QString placementRefusal(ConfigType type, bool topLevel);
};

#endif // KTALVOCMDHELPER_H
