#include "companionjournal.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "modaldialogs.h"
#include "profilebuilder.h"
#include "ribbonwindow.h"

#include "entry/kdektalvocommand.h"
#include "entry/knumotalvocommand.h"
#include "entry/kqortalvocommand.h"
#include "entry/krbtalvocommand.h"

#include "khostjournal.h"
#include "klistcommand.h"
#include "kpluginmanager.h"
#include "krbtabcommand.h"
#include "kruntime.h"
#include "kxapplication.h"
#include "kxmainwindow.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

namespace {
using companionjournal::companion;

// The shipped profile in the intranet deployment: every application's default configuration
// has the settings function, which opens the module's own dialog there.
void applyIntranetProfile()
{
    ProfileBuilder builder;
    const QJsonObject shipped = ProfileBuilder::shipped();
    for (auto it = shipped.begin(); it != shipped.end(); ++it)
        builder.set(it.key(), it.value());
    builder.featureBits(0x40000).apply();
}

KRbTalvoCommand* newEntry(const QString& app, KxMainWindow* window, KRbTabCommand* tab)
{
    if (app == QLatin1String("qor"))
        return new KQorTalvoCommand(window, tab);
    if (app == QLatin1String("dek"))
        return new KDekTalvoCommand(window, tab);
    if (app == QLatin1String("numo"))
        return new KNumoTalvoCommand(window, tab);
    return new KRbTalvoCommand(window, tab);
}

// The AI tab's command with that "id", searched through the whole tab.
KCommand* findCommand(const KListCommand* list, const QString& id)
{
    for (KCommand* command : list->subCommands()) {
        if (command->property("id").toString() == id)
            return command;
        if (const auto* subList = qobject_cast<const KListCommand*>(command)) {
            if (KCommand* found = findCommand(subList, id))
                return found;
        }
    }
    return nullptr;
}

// Several main windows of one application, each with its entry as the host makes it; window 0
// is current. A window closed by the test leaves a null behind.
class Windows
{
public:
    Windows(const QString& app, int count)
    {
        krt::setAppName(app);
        for (int i = 0; i < count; ++i) {
            m_ribbons.push_back(std::make_unique<RibbonWindow>(app));
            RibbonWindow& ribbon = *m_ribbons.back();
            KRbTalvoCommand* entry = newEntry(app, ribbon.window(), ribbon.aiTab());
            entry->setText(QStringLiteral("AI"));
            ribbon.aiTab()->setEntryCommand(entry);
            m_entries.emplace_back(entry);
        }
        setCurrent(0);
        for (const QPointer<KRbTalvoCommand>& entry : m_entries)
            QMetaObject::invokeMethod(entry, "delayInit");
        settle();
    }

    ~Windows()
    {
        // Every window goes before the first ribbon unloads the libraries.
        for (const auto& ribbon : m_ribbons)
            delete ribbon->window();
        m_ribbons.clear();
        krt::setAppName(QString());
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    KxMainWindow* window(int i) const { return m_ribbons.at(size_t(i))->window(); }
    KRbTabCommand* tab(int i) const { return m_ribbons.at(size_t(i))->aiTab(); }
    KRbTalvoCommand* entry(int i) const { return m_entries.at(size_t(i)); }
    void setCurrent(int i) const { KxApplication::instance()->setCurrentMainWindow(window(i)); }
    void close(int i) const { delete window(i); }

private:
    std::vector<std::unique_ptr<RibbonWindow>> m_ribbons;
    std::vector<QPointer<KRbTalvoCommand>> m_entries;
};
} // namespace

class TestMultiWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { khostjournal::clear(); }

    // The settings dialog's exec() runs everything else: what happens inside it may delete the
    // function command that opened it, its tab, its window or the companion. None of it crashes,
    // and a dialog whose window closed is closed with it.
    void settingsDialogSurvivesItsLoop_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("event");
        for (const char* app : {"qor", "dek", "numo", "pdf"}) {
            for (const char* event : {"equity rebuild", "entry hidden", "online configuration",
                                      "window closes", "companion goes"})
                QTest::addRow("%s, %s", app, event) << QString(app) << QString(event);
        }
    }

    void settingsDialogSurvivesItsLoop()
    {
        QFETCH(QString, app);
        QFETCH(QString, event);
        applyIntranetProfile();
        Windows windows(app, 2);
        const QPointer<KCommand> function = findCommand(windows.tab(0), "ai_func_setting");
        QVERIFY(function);
        const QPointer<KRbTalvoCommand> entry = windows.entry(0);
        bool dialogOpenAfterEvent = true;
        ModalDialogs dialogs([&](QWidget* dialog) {
            if (event == "equity rebuild") {
                QMetaObject::invokeMethod(companion(), "sigEquityStatusChanged", Q_ARG(int, 4));
            } else if (event == "entry hidden") {
                QMetaObject::invokeMethod(companion(), "sigEntryVisibleChanged",
                                          Q_ARG(QString, entry->visibleKey()), Q_ARG(bool, false));
            } else if (event == "online configuration") {
                QMetaObject::invokeMethod(entry, "onFpcEntryConfigChanged");
            } else if (event == "window closes") {
                windows.close(0);
            } else {
                QPointer<QObject> gone = companion();
                KPluginManager::getInstance()->unRegisterPluginInstanceObject("ktalvoentrylite");
                delete gone.data();
            }
            Windows::settle();
            dialogOpenAfterEvent = dialog->isVisible();
        });
        function->trigger();
        QCOMPARE(dialogs.seen(), QStringList{"KTalvoSetting"});
        QCOMPARE(dialogOpenAfterEvent, event != "window closes");
        QCOMPARE(bool(entry), event != "window closes");
        if (event == "equity rebuild" || event == "window closes")
            QVERIFY(!function);
        // The other window goes on as before.
        QVERIFY(windows.entry(1));
        QVERIFY(findCommand(windows.tab(1), "ai_func_setting"));
    }
};

KTALVO_TEST_MAIN(TestMultiWindow)
#include "tst_multiwindow.moc"
