/*
 * Finds the open modal settings dialog, describes what it shows as JSON, and works its switches
 * and links by sending mouse events to widgets matched by their visible text. state() and act()
 * share the same helpers, so the titles and links that state() reports are the texts act()
 * accepts. A caller gets the dialog from find() and must check it first, as state() and act() use
 * it without a null test.
 */
#include "kshellsettingsdialog.h"

#include "config/knc.h"
#include "config/ksettingsstore.h"
#include "lite/kliteclickablelabel.h"
#include "lite/klitedialog.h"
#include "lite/klitelabel.h"
#include "lite/klitesimplenavigationitem.h"
#include "lite/kliteswitch.h"
#include "lite/kxkeysequenceedit.h"
#include "logger/kxloggerlite.h"

#include <QApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QSettings>

namespace {
// The labels of a switch's row, in order: its title first, then its description.
QList<KLiteLabel*> rowLabels(const KLiteSwitch* toggle)
{
    QList<KLiteLabel*> labels;
    // Labels come in the order they were added to the parent, which is what makes the first one
    // the title. The search stops at direct children, so labels nested deeper are not mistaken for
    // the title or description.
    for (KLiteLabel* label :
         toggle->parentWidget()->findChildren<KLiteLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<KLiteClickableLabel*>(label))
            labels << label;
    }
    return labels;
}

QString rowTitle(const KLiteSwitch* toggle)
{
    const QList<KLiteLabel*> labels = rowLabels(toggle);
    return labels.isEmpty() ? QString() : labels.first()->text();
}

// Visibility is judged relative to the dialog, so a widget hidden inside it is left out, while the
// result does not depend on the dialog itself being on screen.
template <typename T>
QList<T*> shown(KLiteDialog* dialog)
{
    QList<T*> widgets;
    for (T* widget : dialog->findChildren<T*>()) {
        if (widget->isVisibleTo(dialog))
            widgets << widget;
    }
    return widgets;
}

// A left click in the middle of the widget, as the pointer makes it.
void click(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    const QPoint global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
} // namespace

KLiteDialog* KShellSettingsDialog::find()
{
    if (auto* dialog = qobject_cast<KLiteDialog*>(QApplication::activeModalWidget()))
        return dialog;
    // Without an active modal dialog of this type, the top-level widgets are searched; when
    // several qualify, the last in the list is returned.
    KLiteDialog* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<KLiteDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->isModal())
            found = dialog;
    }
    return found;
}

QJsonObject KShellSettingsDialog::store()
{
    // A store that cannot be read without waiting shows as empty; the module warned of it.
    QString problem;
    // The check has to come before the QSettings object is made, because opening the store is the
    // step that could wait. The text in problem is dropped here.
    if (!ksettingsstore::canOpen(QSettings::NativeFormat, QSettings::UserScope,
                                 QStringLiteral("Varlo"), QStringLiteral("Vodeve"), &problem))
        return QJsonObject();
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varlo"),
                       QStringLiteral("Vodeve"));
    QJsonObject values;
    for (const QString& key : settings.allKeys()) {
        // The file holds text: a whole number shows as the number it was written as.
        const QVariant value = settings.value(key);
        bool whole = false;
        const int number = value.toString().toInt(&whole);
        // Converting back and comparing keeps text that merely looks numeric: "42" becomes the
        // number 42, while "007" parses to 7, prints as "7" and so stays text. A number too large
        // for int fails to parse and stays text too.
        values.insert(key, whole && QString::number(number) == value.toString()
                               ? QJsonValue(number)
                               : QJsonValue::fromVariant(value));
    }
    return values;
}

QJsonObject KShellSettingsDialog::state(KLiteDialog* dialog)
{
    QJsonArray labels;
    for (KLiteLabel* label : shown<KLiteLabel>(dialog)) {
        if (!qobject_cast<KLiteClickableLabel*>(label))
            labels.append(label->text());
    }
    QJsonArray rows;
    for (KLiteSwitch* toggle : shown<KLiteSwitch>(dialog)) {
        // value() gives a null pointer past the end of the list, so a row lacking a title or
        // description reports an empty string there.
        const QList<KLiteLabel*> texts = rowLabels(toggle);
        rows.append(QJsonObject{
            {QStringLiteral("title"), texts.value(0) ? texts.value(0)->text() : QString()},
            {QStringLiteral("description"), texts.value(1) ? texts.value(1)->text() : QString()},
            {QStringLiteral("checked"), toggle->isChecked()},
            {QStringLiteral("enabled"), toggle->isEnabled()},
        });
    }
    QJsonArray links;
    for (KLiteSimpleNavigationItem* item : shown<KLiteSimpleNavigationItem>(dialog))
        links.append(item->text());
    for (KLiteClickableLabel* label : shown<KLiteClickableLabel>(dialog))
        links.append(label->text());
    // Stays JSON null when the dialog has no shortcut editor. The editor is looked up without
    // regard to visibility, unlike the rows and links.
    QJsonValue shortcut;
    if (KxKeySequenceEdit* edit = dialog->findChild<KxKeySequenceEdit*>())
        shortcut = QJsonObject{{QStringLiteral("text"), edit->toString()},
                               {QStringLiteral("defaultText"), edit->defaultText()}};
    return QJsonObject{
        {QStringLiteral("class"), QString::fromLatin1(dialog->metaObject()->className())},
        {QStringLiteral("title"), dialog->windowTitle()},
        {QStringLiteral("labels"), labels},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("shortcut"), shortcut},
        {QStringLiteral("links"), links},
        {QStringLiteral("store"), store()},
        {QStringLiteral("vuzero"), QJsonObject::fromVariantMap(knc::state())},
    };
}

bool KShellSettingsDialog::act(KLiteDialog* dialog,
                               const KShellScript::Step::SettingsAction& action, QString* problem)
{
    QStringList offered;
    if (action.toggle) {
        for (KLiteSwitch* toggle : shown<KLiteSwitch>(dialog)) {
            const QString title = rowTitle(toggle);
            if (title != action.text) {
                offered << title;
                continue;
            }
            // Qt discards mouse events on a disabled widget, so without this check the click would
            // do nothing and still be reported as done.
            if (!toggle->isEnabled()) {
                *problem =
                    QStringLiteral("the switch of %1 is disabled").arg(KxLoggerLite::quoted(title));
                return false;
            }
            click(toggle);
            return true;
        }
        *problem = QStringLiteral("the settings dialog has no switch %1 (it has: %2)")
                       .arg(KxLoggerLite::quoted(action.text), offered.join(QStringLiteral(", ")));
        return false;
    }
    // Navigation items are tried before clickable labels, so an item wins when both show the same
    // text. The comparison is exact, case included.
    for (KLiteSimpleNavigationItem* item : shown<KLiteSimpleNavigationItem>(dialog)) {
        if (item->text() == action.text) {
            click(item);
            return true;
        }
        offered << item->text();
    }
    for (KLiteClickableLabel* label : shown<KLiteClickableLabel>(dialog)) {
        if (label->text() == action.text) {
            click(label);
            return true;
        }
        offered << label->text();
    }
    *problem = QStringLiteral("the settings dialog has no link %1 (it has: %2)")
                   .arg(KxLoggerLite::quoted(action.text), offered.join(QStringLiteral(", ")));
    return false;
}
