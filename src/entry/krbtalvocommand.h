#ifndef KRBTALVOCOMMAND_H
#define KRBTALVOCOMMAND_H

#include "client/ktalvoclientrequestproxy.h"
#include "config/entryinfo.h"
#include "config/functioninfo.h"
#include "ktalvoentryglobal.h"
#include "ktriggercommand.h"

#include <QIcon>
#include <QVariantMap>

class QAbstractButton;

// The AI entry of one main window: the command behind the ribbon's AI tab. It loads and
// connects the companion plug-in, registers the module's resources, and decides whether the
// entry is shown and enabled.
class KTALVOENTRY_EXPORT KRbTalvoCommand : public KTriggerCommand
{
    Q_OBJECT
    // Read by the host shell, which knows the command only through its meta-object.
    Q_PROPERTY(QString visibleKey READ visibleKey CONSTANT)
    Q_PROPERTY(bool entryVisible READ entryVisible)
    Q_PROPERTY(int equityStatus READ equityStatus)
    Q_PROPERTY(bool isDefaultConfig READ isDefaultConfig)
    Q_PROPERTY(QVariantMap entryConfig READ entryConfigMap)
public:
    KRbTalvoCommand(QObject* host, QObject* parent);
    ~KRbTalvoCommand() override;

    QString appName() const { return m_appName; }
    QString visibleKey() const { return m_visibleKey; }
    bool entryVisible() const { return m_entryVisible; }
    int equityStatus() const { return m_equityStatus; }
    bool isDefaultConfig() const { return m_isDefaultConfig; }
    const EntryInfo& entryInfo() const { return m_entryInfo; }
    // {"entry_visible", "child_list": the top-level nodes as variant maps}.
    QVariantMap entryConfigMap() const;

    void update() override;
    // Activating the entry itself is only reported; the host shows the AI tab.
    void trigger() override;
    // The entry's show, at most once per document.
    void reportAiShow();

    bool isEntryTabCurrent() const;
    QAbstractButton* entryTabButton() const;
    // "<plug-in path>/mui/", computed once for the life of the module.
    static QString entryMuiPath();

    // True when the AI show list offers this application's features.
    bool isInAiShowList(const QVariantList& showList) const;

    Q_INVOKABLE void resetEntryRelativeData();
    // Makes sure a usable configuration is in m_entryInfo.
    void loadEntryConfig();
    Q_INVOKABLE void updateTalvoRbTabCmd();
    Q_INVOKABLE void updateIntranetAIEntryIconOnLoginChange(const QString& iconName);

Q_SIGNALS:
    void sigExistTaskPanelAIFuncChanged(bool exists, const QString& key);

public Q_SLOTS:
    virtual void onShowQORTalvoAI(const QVariantMap& params);
    virtual void onTriggerAiFunc(const QString& caller, const QString& aiFuncKey);
    virtual void onReportAIFuncClick(const FunctionInfo& info, const QString& position);

    void onAiFuncCalled(const FunctionInfo& info);
    void onGetFirstValidTaskPanelFuncEntryInfo(QVariantMap& result);
    void onQueryFunctionInfo(const QString& aiFuncKey, QVariantMap& result);

    void onEntryVisibleChanged(const QString& key, bool visible);
    void onCertificationFinish(bool succeeded);
    void onLoginStatusChanged();
    void onEquityStatusChanged(int status);

    void onAiFuncHovered(const FunctionInfo& info, bool hovered);
    void onAiFuncHover(const FunctionInfo& info);
    void onAiFuncLeave(const FunctionInfo& info);
    void notifyTalvoEntryClick(const QVariantMap& params);
    void notifyTalvoSettingChanged(const QVariantMap& params);

    void onShowAISettingsOnIntranet();
    void onAIBrandCfgChanged(const QVariantMap& brand);
    void onCategoryChanged();
    void onAiShowListChanged(const QVariantList& showList);

    void onPluginInstanceObjectRegisted(const QString& name);
    void onFpcEntryConfigChanged();
    void onEntryControlUpdate(bool hidden, const QString& key, const QString& value);
    void bindTips();

protected Q_SLOTS:
    // Reached only through the meta-object system: the host calls it after creating the
    // command.
    virtual void delayInit();

protected:
    void applyEntryVisible(bool visible);
    int getEquityStatus() const;

    int m_equityStatus = 0;
    bool m_isDefaultConfig = false;
    EntryInfo m_entryInfo;
    QString m_appName;
    bool m_entryVisible = true;
    bool m_needUpdateTabCmd = false;
    QString m_visibleKey;
    FunctionInfo m_currentFuncInfo;
    KTalvoClientRequestProxy m_requestProxy{QString()};
    QString m_entryIconName = QStringLiteral("QorTalvoEntry");
    QString m_defaultText;
    QIcon m_defaultIcon;

private:
    void initTalvoEntry();
    void connectEntryliteTalvo(QObject* companion);
    void onEntryliteConnected();
    void initAIBrandCfg();
    void registerEntryResources();
    void unregisterEntryResources();
    void moveAwayFromEntryTab();
    void followSeparator(bool visible);
    void refuseVisibilityChange();
    void emitExistTaskPanelAIFunc();
    void triggerEntryliteTalvo();
    void notifyTalvoEntryHover(const QVariantMap& params);
    void subscribeAiShowList();
    // The AI tab's commands from m_entryInfo, under the entry's parent tab.
    void buildTab();
};

#endif // KRBTALVOCOMMAND_H
