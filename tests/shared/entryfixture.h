#ifndef ENTRYFIXTURE_H
#define ENTRYFIXTURE_H

#include "ribbonwindow.h"

#include "entry/krbtalvocommand.h"

#include "ribbon/krbtabcommand.h"
#include "runtime/khostjournal.h"
#include "window/kxmainwindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariantList>

// A main window with its ribbon and an AI entry of class Command on its AI tab, created the way
// the host creates it. Header-only: only tests that link the module include it.
template <class Command = KRbTalvoCommand>
struct EntryFixtureT
{
    enum Start
    {
        Created,     // constructed only
        Initialised, // delayInit() ran
        Connected,   // and the first turn: configuration read, tab built, answers still queued
        Started      // and the start-up's event-loop turns (companion, configuration, tab)
    };

    explicit EntryFixtureT(const QString& app = QStringLiteral("qor"), Start start = Started,
                           RibbonWindow::Layout layout = RibbonWindow::Standard)
        : ribbon(app, layout), entry(new Command(ribbon.window(), ribbon.aiTab()))
    {
        entry->setText(QStringLiteral("AI"));
        ribbon.aiTab()->setEntryCommand(entry);
        if (start >= Initialised)
            init();
        if (start == Connected)
            QCoreApplication::processEvents();
        if (start == Started)
            settle();
    }

    // delayInit() by name, as the host calls it.
    bool init() { return QMetaObject::invokeMethod(entry, "delayInit"); }
    // The two zero-delay turns of start-up.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    RibbonWindow ribbon;
    QPointer<Command> entry;
};

using EntryFixture = EntryFixtureT<>;

// The host journal's entries of one call, in order.
inline QVariantList journalOf(const QString& call)
{
    QVariantList out;
    for (const QVariant& entry : khostjournal::entries()) {
        if (entry.toMap().value("call") == call)
            out << entry;
    }
    return out;
}

#endif // ENTRYFIXTURE_H
