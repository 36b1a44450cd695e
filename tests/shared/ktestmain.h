#ifndef KTESTMAIN_H
#define KTESTMAIN_H

#include "kxapplication.h"

#include <QFileInfo>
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
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#endif // KTESTMAIN_H
