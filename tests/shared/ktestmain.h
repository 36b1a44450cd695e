#ifndef KTESTMAIN_H
#define KTESTMAIN_H

#include "app/kxapplication.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QtTest>

namespace ktesting {
// What CTest sets, for a test started by hand from the build folder: the offscreen platform, the
// build's bin folder with its addons, and a settings folder of the test's own.
inline void setBuildEnvironment(const char* program)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KTALVO_BIN_DIR"))
        qputenv("KTALVO_BIN_DIR", KTALVO_TEST_BIN_DIR);
    if (qEnvironmentVariableIsEmpty("KHOST_ADDONS_DIR"))
        qputenv("KHOST_ADDONS_DIR", KTALVO_TEST_BIN_DIR "/addons");
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
        const QByteArray name = QFileInfo(QString::fromLocal8Bit(program)).fileName().toLocal8Bit();
        qputenv("XDG_CONFIG_HOME", KTALVO_TEST_CONFIG_DIR "/" + name);
    }
}

// The command line for QTest::qExec. CTest runs a slow test as several parts
// (KTALVO_TEST_SHARD="2/4": the second of four), each every fourth of its test functions in
// declaration order, so that the parts run in parallel; started by hand, or with functions
// named, the test runs as asked.
inline QStringList testArguments(const QObject& test, int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QByteArray shard = qgetenv("KTALVO_TEST_SHARD");
    if (shard.isEmpty() || argc > 1)
        return arguments;
    const QList<QByteArray> numbers = shard.split('/');
    const int part = numbers.value(0).toInt();
    const int parts = numbers.value(1).toInt();
    if (numbers.size() != 2 || parts < 1 || part < 1 || part > parts)
        qFatal("KTALVO_TEST_SHARD must be PART/PARTS, not \"%s\"", shard.constData());
    const QMetaObject* meta = test.metaObject();
    int index = 0;
    for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        const QByteArray name = method.name();
        // What Qt Test runs as test functions: private slots without parameters.
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
            method.parameterCount() != 0 || name.endsWith("_data") || name == "initTestCase" ||
            name == "cleanupTestCase" || name == "init" || name == "cleanup")
            continue;
        if (index++ % parts == part - 1)
            arguments << QString::fromLatin1(name);
    }
    // A part without functions would run them all.
    if (arguments.size() == 1)
        qFatal("part %d of %d has no test functions", part, parts);
    return arguments;
}
} // namespace ktesting

// The host's application object is a KxApplication; tests run inside one.
#define KTALVO_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        ktesting::setBuildEnvironment(argv[0]);                                                    \
        KxApplication app(argc, argv);                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, ktesting::testArguments(tc, argc, argv));                         \
    }

#endif // KTESTMAIN_H
