#ifndef KTESTMAIN_H
#define KTESTMAIN_H

#include "kxapplication.h"

#include <QtTest>

// The host's application object is a KxApplication; tests run inside one.
#define KTALVO_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        KxApplication app(argc, argv);                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#endif // KTESTMAIN_H
