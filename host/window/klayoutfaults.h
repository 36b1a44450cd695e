#ifndef KLAYOUTFAULTS_H
#define KLAYOUTFAULTS_H

#include "khostglobal.h"

#include <QJsonArray>
#include <QList>
#include <QString>

class QWidget;

// What a person would see wrong in the suite's windows: a text that does not fit where it is
// drawn (too large for its widget's contents, or cut off by a parent), and two sibling widgets
// drawn over each other. Texts are those of the kit's and Qt's text widgets (labels, buttons,
// ribbon buttons, menu rows, the shortcut field); a widget that elides its text on purpose
// (the navigation row, the toast) is not a fault. Sizes are logical pixels.
class KHOST_EXPORT KLayoutFaults
{
public:
    struct Fault
    {
        QString window;
        QString widget;
        QString problem;
    };

    // Every visible top-level window and dialog, pending layouts done first.
    static QList<Fault> inVisibleWindows();
    // One window with its visible widgets.
    static QList<Fault> inWindow(QWidget* window);
    // [{"window", "widget", "problem"}, ...].
    static QJsonArray toJson(const QList<Fault>& faults);
    // The class, then "#objectName", else the text it shows in quotes: KLiteLabel "Feedback".
    static QString describe(const QWidget* widget);
};

#endif // KLAYOUTFAULTS_H
