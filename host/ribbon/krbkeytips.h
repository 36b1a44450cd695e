#ifndef KRBKEYTIPS_H
#define KRBKEYTIPS_H

#include "khostglobal.h"
#include "ribbon/krbkeytiplayer.h"

#include <QList>
#include <QObject>
#include <QPointer>

class KCommand;
class KRbTabWidget;
class KMenuWidget;
class QKeyEvent;

// Key tips, as ribbons have them, for one main window. Alt pressed and released alone, or
// F10, shows a tip on each tab of the ribbon (the tab command's "keyTip" property); Alt with a
// tab's letter goes straight to that tab. Typing a tab's tip chooses the tab as a click on its
// button does (the current tab is not clicked again) and shows the tips of its controls (their
// commands' "keyTip"); typing a
// control's tip clicks it as the pointer does, so the same hand-off, reports and events
// follow; a drop-down opens with tips on its rows, and a row's tip chooses it as the pointer
// does (moving onto it, then clicking). A tip of two characters is typed one after the other.
// Esc steps back one level (a typed first character, a drop-down, the controls, the tabs);
// another letter, Alt or F10 again, or a click puts the tips away; any other key does too and
// then does what it does without them. Made by KMainWindow, for its window and ribbon.
class KHOST_EXPORT KRbKeyTips : public QObject
{
    Q_OBJECT
public:
    enum class Level
    {
        None,
        Tabs,
        Controls,
        Menu
    };

    KRbKeyTips(QWidget* window, KRbTabWidget* headerBar);

    Level level() const { return m_level; }
    // The first character of a two-character tip typed so far.
    QString typed() const { return m_typed; }
    // The tips that can be typed now, in reading order, with their controls; the labels drawn.
    QList<KRbKeyTipLayer::Tip> shownTips() const;

    // What F10 does: the tabs' tips.
    void showTabTips();
    void dismiss();

    // The keys that reach a ribbon command from its window, as Qt's portable key text
    // ("Alt, A, R, P"): Alt, the tab's tip, then the tips down to the command, one key per
    // character. Empty when the command or a drop-down on its way has no tip.
    static QString keySequence(const KCommand* command);
    // The same for a control: a tab button, a ribbon button, a menu row.
    static QString keySequence(const QWidget* control);
    // The control's own tip, typed at its level; empty when it has none.
    static QString keyTip(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsHere(const QObject* receiver) const;
    // The tips of the level shown, before any character is typed.
    QList<KRbKeyTipLayer::Tip> levelTips() const;
    void setLevel(Level level);
    void refresh();
    bool handleKeyPress(QKeyEvent* event);
    // Steps back one level.
    void back();
    void choose(const KRbKeyTipLayer::Tip& tip);
    KMenuWidget* currentMenu() const;
    // A click of the pointer on target at a point (its middle when null), moving there first
    // when asked: the press, and the release unless the press opened a drop-down. The tips'
    // own click is not one that puts them away.
    void clickAsPointer(QWidget* target, const QPoint& at, bool moveFirst);
    // The command a control shows: a tab button's tab, a ribbon button's or a row's command.
    static const KCommand* commandOf(const QWidget* control);

    QWidget* m_window;
    KRbTabWidget* m_headerBar;
    Level m_level = Level::None;
    QString m_typed;
    // Alt is down and no other key has been pressed since.
    bool m_altAlone = false;
    bool m_clicking = false;
    // The open drop-downs the tips went through, the innermost last.
    QList<QPointer<KMenuWidget>> m_menus;
    QPointer<KRbKeyTipLayer> m_windowLayer;
    QPointer<KRbKeyTipLayer> m_menuLayer;
};

#endif // KRBKEYTIPS_H
