/*
 * Drives the command factory from outside, by loading and unloading the plug-in through QLibrary
 * and reading what changed. The factory is one shared instance, so each test has to unload what it
 * loaded: the first test starts by requiring an empty factory. Signal spies give the order of
 * registrations, and created commands are checked against the widget passed as their host.
 */
#include "ktestmain.h"

#include "entry/kqortalvocommand.h"
#include "entry/krbtalvocommand.h"

#include "command/kcommandfactory.h"
#include "libraries/klibraries.h"
#include "window/kxmainwindow.h"

#include <QLibrary>
#include <QSignalSpy>
#include <memory>

// Loading the real plug-in library registers the module's commands; unloading withdraws them.
class TestEntryRegistration : public QObject
{
    Q_OBJECT

private:
    // The order matters: it is the expected order of registration, and its reverse the expected
    // order of withdrawal.
    const QStringList m_names = {"KRbTalvoCommand", "KDekTalvoCommand", "KQorTalvoCommand",
                                 "KNumoTalvoCommand"};

    static QString pluginPath()
    {
        return KLibraries::addonsRoot() + QStringLiteral("/ktalvoentry/ktalvoentry");
    }

    static QStringList spied(const QSignalSpy& spy)
    {
        QStringList out;
        for (const QList<QVariant>& args : spy)
            out << args.value(0).toString();
        return out;
    }

private Q_SLOTS:
    void loadRegistersInOrderAndUnloadWithdrawsInReverse()
    {
        KCommandFactory* factory = KCommandFactory::instance();
        QVERIFY(factory->registeredNames().isEmpty());

        // The second round shows that a load after an unload registers the same names again. The
        // spies are made anew in each round, before the load, so they hold that round's signals
        // only.
        for (int round = 0; round < 2; ++round) {
            QSignalSpy registered(factory, &KCommandFactory::commandRegistered);
            QSignalSpy unregistered(factory, &KCommandFactory::commandUnregistered);
            QLibrary plugin(pluginPath());
            QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
            QCOMPARE(spied(registered), m_names);
            QCOMPARE(factory->registeredNames(), m_names);

            QVERIFY(plugin.unload());
            QStringList reversed = m_names;
            std::reverse(reversed.begin(), reversed.end());
            QCOMPARE(spied(unregistered), reversed);
            QVERIFY(factory->registeredNames().isEmpty());
        }
    }

    void createNeedsAMainWindow_data()
    {
        QTest::addColumn<QString>("className");
        for (const QString& name : m_names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void createNeedsAMainWindow()
    {
        QFETCH(QString, className);
        QLibrary plugin(pluginPath());
        QVERIFY(plugin.load());
        KCommandFactory* factory = KCommandFactory::instance();

        // Neither a null host nor a QWidget that is no main window yields a command.
        QCOMPARE(factory->create(className, nullptr, nullptr), nullptr);
        QWidget plainWidget;
        QCOMPARE(factory->create(className, &plainWidget, nullptr), nullptr);

        KxMainWindow window(QStringLiteral("qor"));
        std::unique_ptr<KCommand> first(factory->create(className, &window, nullptr));
        std::unique_ptr<KCommand> second(factory->create(className, &window, nullptr));
        QVERIFY(first && second);
        QVERIFY(first != second);
        QCOMPARE(QString::fromLatin1(first->metaObject()->className()), className);
        QCOMPARE(first->host(), &window);
        // The cast must succeed for every name in the list, so each command is a KRbTalvoCommand
        // or derived from it.
        QVERIFY(qobject_cast<KRbTalvoCommand*>(first.get()));
        // Nothing is connected or loaded before the host calls delayInit.
        QVERIFY(qobject_cast<KRbTalvoCommand*>(first.get())->visibleKey().isEmpty());

        // The commands' code lives in the library, so they must be destroyed before it is
        // unloaded.
        first.reset();
        second.reset();
        QVERIFY(plugin.unload());
    }
};

KTALVO_TEST_MAIN(TestEntryRegistration)
#include "tst_entryregistration.moc"
