#ifndef KSHELLSCRIPT_H
#define KSHELLSCRIPT_H

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What a person and the suite do after start-up, step by step: a JSON array of steps read
// from a file (docs/host-profile.md). The whole script is checked before any step runs.
class KShellScript
{
public:
    struct Step
    {
        enum class Kind
        {
            Click,
            TriggerEntry,
            Companion,
            Account,
            ManagerEvent,
            Profile,
            CloseWindow,
            Wait,
            Settings,
            Download,
            Keys,
            Window,
            EntryCall
        };
        // Settings: what the user does in the open settings dialog, in order.
        struct SettingsAction
        {
            // Toggle: flip the switch of the row with that title; otherwise click the link.
            bool toggle = false;
            QString text;
        };
        Kind kind = Kind::Wait;
        // Click: the function's "id"; Companion: the signal; ManagerEvent: the application;
        // EntryCall: the method; Download: "cancel" or "resume".
        QString name;
        // Companion: the signal's arguments; EntryCall: the method's.
        QVariantList args;
        // Account.
        bool loggedIn = false;
        QString userId;
        // ManagerEvent.
        QString talvoId;
        QString eventType;
        QVariantMap params;
        // Profile: the keys to merge into the host profile.
        QJsonObject profile;
        // CloseWindow, Window: the window's index (Window: -1 for none); Wait: milliseconds.
        int number = 0;
        QList<SettingsAction> settings;
        // Keys: what the user presses, in order, each key with its modifiers.
        QList<int> keys;
    };

    // A regular file of at most 1 MiB; windowCount bounds "closeWindow" and "window". False with
    // *error set
    // when the file cannot be read or a step is malformed.
    bool load(const QString& fileName, int windowCount, QString* error);
    // Text is the script's JSON; the error texts name the script as source.
    bool parse(const QByteArray& text, const QString& source, int windowCount, QString* error);

    QList<Step> steps() const { return m_steps; }

private:
    QList<Step> m_steps;
};

#endif // KSHELLSCRIPT_H
