#ifndef KTALVOENTRYKCOMMONAIUTIL_H
#define KTALVOENTRYKCOMMONAIUTIL_H

#include "common/ktalvohostquery.h"
#include "config/categoryinfo.h"
#include "config/configinfo.h"
#include "config/directoryinfo.h"
#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Whether configured nodes are shown, and small queries the menu and reporting code share.
// Nothing is cached: every call asks the host afresh, and every rejection is logged.
class KTALVOENTRY_EXPORT KTalvoEntryKCommonAiUtil
{
public:
    KTalvoEntryKCommonAiUtil() = delete;

    // A node's test result. reason: the message of the test that rejected it (the line the
    // logging tests write), or a description for the tests that log none; empty when shown.
    struct Verdict
    {
        bool shown = true;
        QString reason;
    };
    enum class Logging
    {
        Silent,
        Logged
    };

    // The tests below as values, for tools that must say why: with Logging::Logged they write
    // the same lines as the bool tests, which are their logged form.
    static Verdict functionVerdict(const KTalvoHostQuery& host, const FunctionInfo& info,
                                   const int& equityStatus, const ConfigInfo& node,
                                   bool isDefaultConfig, const QString& appName, Logging logging);
    static Verdict directoryVerdict(const KTalvoHostQuery& host, const DirectoryInfo& dir,
                                    const int& equityStatus, const ConfigInfo& node,
                                    bool isDefaultConfig, const QString& appName, Logging logging);
    static Verdict categoryVerdict(const KTalvoHostQuery& host, const CategoryInfo& cat,
                                   const int& equityStatus, const ConfigInfo& node,
                                   bool isDefaultConfig, const QString& appName, Logging logging);

    // nodeMap is the node as ConfigInfo::toVariantMap() gives it; the host judges it as a whole.
    // With isDefaultConfig the user's equity phase is not tested.
    static bool isFunctionVisible(const KTalvoHostQuery& host, const FunctionInfo& info,
                                  const int& equityStatus, const QVariantMap& nodeMap,
                                  bool isDefaultConfig, const QString& appName);
    static bool isDirectoryVisible(const KTalvoHostQuery& host, const DirectoryInfo& dir,
                                   const int& equityStatus, const QVariantMap& nodeMap,
                                   bool isDefaultConfig, const QString& appName);
    static bool isCategoryVisible(const KTalvoHostQuery& host, const CategoryInfo& cat,
                                  const int& equityStatus, const QVariantMap& nodeMap,
                                  bool isDefaultConfig, const QString& appName);
    // The same tests for a node of a child list, whose map is built only if the host asks for it.
    static bool isFunctionVisible(const KTalvoHostQuery& host, const FunctionInfo& info,
                                  const int& equityStatus, const ConfigInfo& node,
                                  bool isDefaultConfig, const QString& appName);
    static bool isDirectoryVisible(const KTalvoHostQuery& host, const DirectoryInfo& dir,
                                   const int& equityStatus, const ConfigInfo& node,
                                   bool isDefaultConfig, const QString& appName);
    static bool isCategoryVisible(const KTalvoHostQuery& host, const CategoryInfo& cat,
                                  const int& equityStatus, const ConfigInfo& node,
                                  bool isDefaultConfig, const QString& appName);

    // True at the first child that is shown.
    static bool isExistChildEntryVisible(const KTalvoHostQuery& host, const QList<ConfigInfo>& list,
                                         const int& equityStatus, bool isDefaultConfig,
                                         const QString& appName);
    // True when a shown function that opens the task pane is reached through shown containers.
    static bool isExistOpenTaskPanelFunction(const KTalvoHostQuery& host,
                                             const QList<ConfigInfo>& list, const int& equityStatus,
                                             bool isDefaultConfig, const QString& appName);

    // The installed plug-in's "version", or empty when there is no such plug-in.
    static QString getPluginVersion(const KTalvoHostQuery& host, const QString& name);
    static bool isUseCotFunction(const FunctionInfo& info);
    static bool isMemberServiceFunction(const FunctionInfo& info);
};

#endif // KTALVOENTRYKCOMMONAIUTIL_H
