#ifndef KTALVOENTRYLITE_H
#define KTALVOENTRYLITE_H

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

// The assistant companion plug-in: answers entry visibility, equity status, brand and access
// from the host profile, answers a handed-over function with its show request, and keeps a
// journal of every call it received.
class KTalvoEntryLite : public QObject
{
    Q_OBJECT
public:
    explicit KTalvoEntryLite(QObject* parent = nullptr);

    Q_INVOKABLE bool getEntryVisible(const QString& key);
    Q_INVOKABLE int getEquityStatus();
    Q_INVOKABLE QVariantMap getAIBrandCfgMap();
    // Runs an AI function the entry handed over; one event-loop turn later asks the entry to
    // show it with sigShowQORTalvoAI({"ai_func_key", "entry"}).
    Q_INVOKABLE void triggerTalvo(QWidget* window, const QString& entryKey,
                                  const QVariantMap& params);
    Q_INVOKABLE void insertCotStatusMgrKeys(const QString& appName, const QString& cotKey,
                                            const QString& intentionCode);
    // Whether the user may open the assistant. The answer reaches receiver's slot
    // slotName(bool allowed, QVariantMap request) at once, later or never, by the profile.
    Q_INVOKABLE bool checkAIAccess(const QVariantMap& request, QObject* receiver,
                                   const QString& slotName);
    Q_INVOKABLE void getIntranetDeepseekConfig(int& mode);
    Q_INVOKABLE void setIntranetDeepseekConfig(int mode);
    Q_INVOKABLE void showAISettingWidget(const QVariantMap& request);
    // Answers with sigHasCotFunction from the event loop.
    Q_INVOKABLE void getGlobalCotSwitchVisibleAsync();

    // For scripts and tests: emits the companion's signal of that name with the arguments
    // converted to its parameter types. A QVariantMap& parameter is not given: it starts empty
    // and comes back as {"filled": map}. Otherwise {} on success, {"error": text} when nothing
    // was emitted.
    Q_INVOKABLE QVariantMap emitSignalByName(const QString& signal, const QVariantList& args);

    // Each element: {"method": name, "args": [arguments]}; the last khostjournal::kMaxEntries.
    Q_INVOKABLE QVariantList journal() const { return m_journal; }
    // How many of the oldest calls went to keep the last ones.
    Q_INVOKABLE int journalDropped() const { return m_journalDropped; }
    Q_INVOKABLE void clearJournal()
    {
        m_journal.clear();
        m_journalDropped = 0;
    }

    // For the library's registrar: the profile's "registerLate".
    bool registersLate() const;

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
    // Calls receiver's slotName(bool, QVariantMap) and journals how that went.
    void answerAccess(QObject* receiver, const QString& slotName, bool allowed,
                      const QVariantMap& request);
    QVariantMap answers() const;

    QVariantList m_journal;
    int m_journalDropped = 0;
};

#endif // KTALVOENTRYLITE_H
