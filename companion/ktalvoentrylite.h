#ifndef KTALVOENTRYLITE_H
#define KTALVOENTRYLITE_H

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

// The assistant companion plug-in: answers entry visibility, equity status and brand from the
// host profile, and keeps a journal of every call it received.
class KTalvoEntryLite : public QObject
{
    Q_OBJECT
public:
    explicit KTalvoEntryLite(QObject* parent = nullptr);

    Q_INVOKABLE bool getEntryVisible(const QString& key);
    Q_INVOKABLE int getEquityStatus();
    Q_INVOKABLE QVariantMap getAIBrandCfgMap();
    // Runs an AI function the entry handed over.
    Q_INVOKABLE void triggerTalvo(QWidget* window, const QString& entryKey,
                                  const QVariantMap& params);
    Q_INVOKABLE void insertCotStatusMgrKeys(const QString& appName, const QString& cotKey,
                                            const QString& intentionCode);
    Q_INVOKABLE void showAISettingWidget(const QVariantMap& request);
    // Answers with sigHasCotFunction from the event loop.
    Q_INVOKABLE void getGlobalCotSwitchVisibleAsync();

    // Each element: {"method": name, "args": [arguments]}.
    Q_INVOKABLE QVariantList journal() const { return m_journal; }
    Q_INVOKABLE void clearJournal() { m_journal.clear(); }

Q_SIGNALS:
    void sigEntryVisibleChanged(const QString& key, bool visible);
    void sigShowQORTalvoAI(const QVariantMap& params);
    void sigTriggerAiFunc(const QString& caller, const QString& aiFuncKey);
    void sigCertificationFinish(bool succeeded);
    void sigEquityStatusChanged(int status);
    void sigGetFirstValidTaskPanelFuncEntryInfo(QVariantMap& result);
    void sigQueryFunctionInfo(const QString& aiFuncKey, QVariantMap& result);
    void sigShowAISettingsOnIntranet();
    void sigAiBrandCfgMapChanged(const QVariantMap& brand);
    void sigHasCotFunction(bool hasCot, bool visible);
    void sigExistTaskPanelAIFuncChanged(bool exists, const QString& key);

private:
    void record(const QString& method, const QVariantList& args);
    QVariantMap answers() const;

    QVariantList m_journal;
};

#endif // KTALVOENTRYLITE_H
