/*
 * Builds a main window with a ribbon for one of four applications, puts the AI entry command on
 * its last tab, then drives that window like a user and reports its state as JSON. Commands are
 * looked up by id under the AI tab, matched to a button or a menu row, and clicked through
 * synthetic mouse events, with the event loop settled between steps. Settling may rebuild the
 * ribbon, so pointers needed after a click are held in QPointer. createEntry() has to succeed
 * before entryState() is called, and closeMainWindow() ends the use of the window's methods.
 */
#include "kshellwindow.h"

#include "app/kcoreapplication.h"
#include "command/kcommandfactory.h"
#include "command/kcommands.h"
#include "command/kseparatorcommand.h"
#include "kshellaccessibility.h"
#include "kshelleventloop.h"
#include "lite/klitetoastwidget.h"
#include "logger/kxloggerlite.h"
#include "ribbon/kmenuwidget.h"
#include "ribbon/kmenuwidgetitem.h"
#include "ribbon/krbkeytips.h"
#include "ribbon/krbsubtabbar.h"
#include "ribbon/krbtabcommand.h"
#include "ribbon/krbtabpage.h"
#include "ribbon/krbtabwidget.h"
#include "ribbon/ktoolbutton.h"
#include "taskpane/kcefviewmanager.h"
#include "taskpane/kxtaskpaneapiadapter.h"
#include "taskpane/kxtaskpanecontainer.h"
#include "window/kxmainwindow.h"
#include "window/kxtaskpaneplugincommand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QScreen>
#include <QStringList>

namespace {
// The window is as wide as its ribbon asks, within these bounds, and this high.
constexpr int kMinimumWidth = 1000;
constexpr int kHeight = 360;

struct AppInfo
{
    const char* name;
    const char* entryClass;
    // The third host tab, one that belongs to the application.
    const char* tabId;
    const char* tabText;
    // Its key tip; Home is H, Insert N and the AI tab A in every application.
    const char* tabTip;
};

// The order matters twice: appNames() lists the names in this order, and appInfo() falls back to
// the entry at index 3. The texts are just marked for translation here; translated() looks them up
// at run time under the "KShellWindow" context, which has to match.
const AppInfo kApps[] = {
    {"qor", "KQorTalvoCommand", "CT_Review", QT_TRANSLATE_NOOP("KShellWindow", "Review"), "R"},
    {"dek", "KDekTalvoCommand", "CT_SlideShow", QT_TRANSLATE_NOOP("KShellWindow", "Slide Show"),
     "S"},
    {"numo", "KNumoTalvoCommand", "CT_Data", QT_TRANSLATE_NOOP("KShellWindow", "Data"), "D"},
    {"pdf", "KRbTalvoCommand", "CT_Annotate", QT_TRANSLATE_NOOP("KShellWindow", "Annotate"), "T"},
};

QString translated(const char* text)
{
    return QCoreApplication::translate("KShellWindow", text);
}

const AppInfo& appInfo(const QString& appName)
{
    for (const AppInfo& info : kApps) {
        if (appName == QLatin1String(info.name))
            return info;
    }
    // Options are checked against appNames(), so this is the plain entry of an unknown app.
    return kApps[3];
}

void sendEnter(QWidget* widget, const QPoint& pos)
{
    QEnterEvent enter(pos, pos, widget->mapToGlobal(pos));
    QCoreApplication::sendEvent(widget, &enter);
}

// A left-button press or release, or a move with no button held.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The open drop-down menu that shows list, null when none does.
KMenuWidget* openMenuOf(const KListCommand* list)
{
    // An open menu may live in a window of its own, so the search covers the visible top-level
    // windows rather than the main window's children.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (KMenuWidget* menu : window->findChildren<KMenuWidget*>()) {
            if (menu->command() == list && menu->isVisible())
                return menu;
        }
    }
    return nullptr;
}

QJsonArray commandsState(const KListCommand* list)
{
    QJsonArray out;
    for (const KCommand* command : list->subCommands()) {
        if (qobject_cast<const KSeparatorCommand*>(command)) {
            out.append(QJsonObject{{QStringLiteral("class"), QStringLiteral("KSeparatorCommand")}});
            continue;
        }
        QJsonObject properties;
        for (const char* name :
             {"page_name", "tipTitle", "tipContent", "spaceHint", "open_position"}) {
            const QVariant value = command->property(name);
            // An invalid value means the command does not have the property; it is left out so
            // that a reader can tell unset from empty.
            if (value.isValid())
                properties.insert(QLatin1String(name), QJsonValue::fromVariant(value));
        }
        QJsonObject state{
            {QStringLiteral("class"), QLatin1String(command->metaObject()->className())},
            {QStringLiteral("id"), command->property("id").toString()},
            {QStringLiteral("text"), command->text()},
            {QStringLiteral("visible"), command->isVisible()},
            {QStringLiteral("enabled"), command->isEnabled()},
            {QStringLiteral("checked"), command->isChecked()},
            {QStringLiteral("hasIcon"), !command->icon().isNull()},
            {QStringLiteral("properties"), properties},
        };
        if (const auto* subList = qobject_cast<const KListCommand*>(command))
            state.insert(QStringLiteral("children"), commandsState(subList));
        out.append(state);
    }
    return out;
}

// The controls with a key tip among the commands of list that are shown, and the rows of their
// drop-downs: {"id", "text", "keyTip", "keys"} with "children" for a drop-down.
QJsonArray keyTipsOf(const QList<KCommand*>& commands)
{
    QJsonArray out;
    for (const KCommand* command : commands) {
        const QString tip = command->property("keyTip").toString();
        // A command that is hidden or has no tip is dropped together with its children, because
        // the recursion below is not reached for it.
        if (tip.isEmpty() || !command->isVisible())
            continue;
        QJsonObject control{
            {QStringLiteral("id"), command->property("id").toString()},
            {QStringLiteral("text"), command->text()},
            {QStringLiteral("keyTip"), tip},
            {QStringLiteral("keys"), KRbKeyTips::keySequence(command)},
        };
        if (const auto* list = qobject_cast<const KListCommand*>(command))
            control.insert(QStringLiteral("children"), keyTipsOf(list->subCommands()));
        out.append(control);
    }
    return out;
}

// Every command under list, tab entries included, in ribbon order.
void collectCommands(const KListCommand* list, QList<QPointer<KCommand>>* out)
{
    for (KCommand* command : list->subCommands()) {
        *out << command;
        if (const auto* tab = qobject_cast<const KRbTabCommand*>(command)) {
            // A tab's entry command is held apart from its subcommands, so the walk would miss it
            // without this.
            if (tab->entryCommand())
                *out << tab->entryCommand();
        }
        if (const auto* subList = qobject_cast<const KListCommand*>(command))
            collectCommands(subList, out);
    }
}
} // namespace

KShellWindow::KShellWindow(const QString& appName, KShellEventLoop& events)
    : m_events(events), m_window(std::make_unique<KxMainWindow>(appName))
{
    m_window->setWindowTitle(appName);
    KRbTabWidget* bar = m_window->headerBar();
    const auto addTab = [bar](const QString& id, const QString& text, const QString& tip) {
        KRbTabCommand* tab = bar->addTab(id, text);
        tab->setProperty("keyTip", tip);
        return tab;
    };
    addTab(QStringLiteral("CT_Home"), translated(QT_TRANSLATE_NOOP("KShellWindow", "Home")),
           QStringLiteral("H"));
    addTab(QStringLiteral("CT_Insert"), translated(QT_TRANSLATE_NOOP("KShellWindow", "Insert")),
           QStringLiteral("N"));
    const AppInfo& info = appInfo(appName);
    addTab(QLatin1String(info.tabId), translated(info.tabText), QLatin1String(info.tabTip));
    bar->addSeparator(true);
    m_aiTab = addTab(QStringLiteral("CT_AI"), QStringLiteral("AI"), QStringLiteral("A"));
    bar->tabBar()->setCurrentIndex(0);
    QObject::connect(bar, &KRbTabWidget::categoryChanged, m_window.get(), [this] {
        // Switching tabs can widen the window but not narrow it: at 1000 wide, a tab asking for
        // 1240 grows it to 1240, and going back to a tab asking for 1000 leaves it there. When
        // m_fitsEveryTab is set, fitToRibbon() has already asked for the pages of all tabs before
        // measuring.
        if (!m_fitsEveryTab && m_window->isVisible() && ribbonWidth() > m_window->width())
            m_window->resize(ribbonWidth(), m_window->height());
    });
}

KShellWindow::~KShellWindow() = default;

void KShellWindow::closeMainWindow()
{
    m_aiTab = nullptr;
    m_window.reset();
}

QStringList KShellWindow::appNames()
{
    QStringList names;
    for (const AppInfo& info : kApps)
        names << QLatin1String(info.name);
    return names;
}

KCommand* KShellWindow::entry() const
{
    return m_entry;
}

// Makes the entry command by class name through the factory and attaches it to the AI tab. A true
// result can still come with *problem set: a command without delayInit() stays in place as the
// entry, so callers should look at both.
bool KShellWindow::createEntry(QString* problem)
{
    const QString className = QLatin1String(appInfo(m_window->appName()).entryClass);
    KCommand* entry = KCommandFactory::instance()->create(className, m_window.get(), m_aiTab);
    if (!entry) {
        *problem = QStringLiteral("the AI entry module made no %1 command; running without an AI "
                                  "entry")
                       .arg(className);
        return false;
    }
    entry->setText(QStringLiteral("AI"));
    m_aiTab->setEntryCommand(entry);
    m_window->commands()->addCommand(QStringLiteral("KTalvo"), entry);
    m_entry = entry;
    // The entry already has its text, its place on the tab and its KTalvo registration by now, so
    // initialisation can rely on them. invokeMethod() returns false when there is no such method
    // to call.
    if (!QMetaObject::invokeMethod(entry, "delayInit")) {
        *problem =
            QStringLiteral("%1 has no delayInit(); the AI entry is not initialised").arg(className);
    }
    return true;
}

void KShellWindow::refresh()
{
    // The entry goes first and the commands are gathered afterwards, so the list reflects any
    // rebuild its update caused.
    if (m_entry)
        m_entry->update();
    // An update may rebuild part of the ribbon: what is gone by its turn is skipped.
    QList<QPointer<KCommand>> commands;
    collectCommands(m_window->headerBar()->tabListCommand(), &commands);
    for (const QPointer<KCommand>& command : commands) {
        // The entry is also in the collected list, as the tab's entry command, and is skipped here
        // to avoid a second update.
        if (command && command != m_entry)
            command->update();
    }
}

void KShellWindow::show()
{
    fitToRibbon();
    m_window->show();
    m_events.settle();
}

void KShellWindow::fitToRibbon()
{
    if (m_fitsEveryTab) {
        KRbTabWidget* bar = m_window->headerBar();
        for (KCommand* command : bar->tabListCommand()->subCommands()) {
            // The returned page is not used. Asking for the pages comes before the resize below
            // because ribbonWidth() reads the size hint of the bar that holds them.
            if (auto* tab = qobject_cast<KRbTabCommand*>(command))
                bar->page(tab);
        }
    }
    m_window->resize(ribbonWidth(), kHeight);
}

int KShellWindow::ribbonWidth() const
{
    // With a screen 1920 wide, a hint of 800 gives 1000, a hint of 1400 gives 1400, and a hint of
    // 2400 gives 1920, or 2400 on the offscreen platform. The screen bound is applied last, so a
    // screen narrower than the minimum wins over it.
    int width = qMax(kMinimumWidth, m_window->headerBar()->sizeHint().width());
    // A real screen bounds the window; past it the ribbon scrolls. Pictures drawn in memory
    // take the whole ribbon.
    const QScreen* screen = m_window->screen();
    if (screen && QGuiApplication::platformName() != QLatin1String("offscreen"))
        width = qMin(width, screen->availableGeometry().width());
    return width;
}

// Clicks the command where it is shown: on its ribbon button when it has a visible one, otherwise
// on its row after opening the drop-downs that lead to it. show() and showAiTab() both settle the
// event loop, so the lookup comes after them.
bool KShellWindow::click(const QString& id, QString* problem)
{
    show();
    showAiTab();
    const QPointer<KCommand> command = findCommand(id);
    if (!command) {
        const QStringList ids = commandIds(false);
        *problem = QStringLiteral("the AI tab has no command %1; its functions: %2")
                       .arg(KxLoggerLite::quoted(id),
                            ids.isEmpty() ? QStringLiteral("none") : ids.join(QLatin1String(", ")));
        return false;
    }
    if (KToolButton* button = buttonOf(command)) {
        clickButton(button);
        return true;
    }
    KMenuWidget* menu = openMenu(listHolding(command));
    // Opening the drop-downs may have rebuilt the tab: a new command at the old address is
    // not the one asked for.
    if (!menu || !command || !clickMenuItem(menu, command)) {
        *problem = QStringLiteral("the AI tab does not show %1").arg(KxLoggerLite::quoted(id));
        return false;
    }
    return true;
}

// Opens a list's menu, or for another command the page its button drops down. It does not show the
// window itself as click() does. An unknown id gives a null command, which fails the cast and is
// turned down by openPopup().
bool KShellWindow::openDropDown(const QString& id, QString* problem)
{
    showAiTab();
    KCommand* command = findCommand(id);
    const bool open = qobject_cast<KListCommand*>(command)
                          ? openMenu(static_cast<KListCommand*>(command)) != nullptr
                          : openPopup(command);
    if (!open) {
        const QStringList ids = commandIds(true);
        *problem = QStringLiteral("the AI tab shows no drop-down %1; its drop-downs: %2")
                       .arg(KxLoggerLite::quoted(id),
                            ids.isEmpty() ? QStringLiteral("none") : ids.join(QLatin1String(", ")));
        return false;
    }
    return true;
}

bool KShellWindow::openPopup(KCommand* command)
{
    // A function whose button drops down a page of its own, such as the AI service page.
    KToolButton* button = command ? buttonOf(command) : nullptr;
    if (!button || !button->hasDropDown())
        return false;
    const QPointer<KToolButton> target = button;
    clickButton(button);
    // Success is judged by the state after the click: the button must have survived it and its
    // popup must be visible.
    return target && target->popupWidget() && target->popupWidget()->isVisible();
}

bool KShellWindow::showTab(const QString& name, QString* problem)
{
    KRbTabWidget* bar = m_window->headerBar();
    QStringList names;
    const QList<KCommand*> tabs = bar->tabListCommand()->subCommands();
    // Index i counts entries that are not tabs as well, because the tab bar is given the position
    // in the full list; leaving them out of the count would select the wrong tab.
    for (int i = 0; i < tabs.size(); ++i) {
        const auto* tab = qobject_cast<const KRbTabCommand*>(tabs.at(i));
        if (!tab)
            continue;
        const QString id = tab->property("id").toString();
        // Drops the three characters of the prefix, so "insert", "CT_Insert" and "ct_insert" all
        // select the Insert tab.
        const QString shortId = id.startsWith(QLatin1String("CT_")) ? id.mid(3) : id;
        if (name.compare(tab->text(), Qt::CaseInsensitive) == 0 ||
            name.compare(id, Qt::CaseInsensitive) == 0 ||
            name.compare(shortId, Qt::CaseInsensitive) == 0) {
            bar->tabBar()->setCurrentIndex(i);
            m_events.settle();
            return true;
        }
        names << tab->text().toLower();
    }
    *problem = QStringLiteral("the ribbon has no tab %1; its tabs: %2")
                   .arg(KxLoggerLite::quoted(name), names.join(QLatin1String(", ")));
    return false;
}

QJsonObject KShellWindow::entryState() const
{
    // The module is not linked: its state is read through the meta-object system.
    return {
        {QStringLiteral("class"), QLatin1String(m_entry->metaObject()->className())},
        {QStringLiteral("visibleKey"), m_entry->property("visibleKey").toString()},
        {QStringLiteral("visible"), m_entry->isVisible()},
        {QStringLiteral("enabled"), m_entry->isEnabled()},
        {QStringLiteral("equityStatus"), m_entry->property("equityStatus").toInt()},
        {QStringLiteral("isDefaultConfig"), m_entry->property("isDefaultConfig").toBool()},
        {QStringLiteral("iconName"), m_entry->property("entryIconName").toString()},
    };
}

// The pane counts as open when TpTalvo is registered, the container is visible and the container's
// active item belongs to that command. A container showing some other pane therefore reports open
// as false. The function is null, not empty, while the pane has no ai_func_key.
QJsonObject KShellWindow::paneSummary() const
{
    const KxTaskPaneContainer* container = m_window->taskpaneContainer();
    const KxTaskPaneApiAdapter* item = container->activeItem();
    const KCommand* pane = m_window->commands()->command(QStringLiteral("TpTalvo"));
    const QVariant function = pane ? pane->property("ai_func_key") : QVariant();
    return {
        {QStringLiteral("open"),
         pane && container->GetVisible() != 0 && item && item->command() == pane},
        {QStringLiteral("function"),
         function.isValid() ? QJsonValue(function.toString()) : QJsonValue()},
    };
}

QJsonArray KShellWindow::toasts() const
{
    QJsonArray texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* toast = qobject_cast<KLiteToastWidget*>(widget);
        // A toast is a top-level widget, so its own window() would be itself; the parent's window
        // tells whether it belongs to this main window.
        if (toast && toast->isVisible() && toast->parentWidget() &&
            toast->parentWidget()->window() == m_window.get())
            texts.append(toast->text());
    }
    return texts;
}

QJsonObject KShellWindow::tabState() const
{
    KRbTabWidget* bar = m_window->headerBar();
    const QAbstractButton* button =
        bar->tabBar()->tabButtonAt(bar->tabListCommand()->indexOf(m_aiTab));
    return {
        {QStringLiteral("text"), button ? button->text() : QString()},
        {QStringLiteral("hasIcon"), button && !button->icon().isNull()},
        {QStringLiteral("commands"), commandsState(m_aiTab)},
    };
}

QJsonObject KShellWindow::keyTipsState() const
{
    KRbTabWidget* bar = m_window->headerBar();
    QJsonArray tabs;
    for (int i = 0; i < bar->tabListCommand()->count(); ++i) {
        const KCommand* tab = bar->tabListCommand()->subCommand(i);
        const QAbstractButton* button = bar->tabBar()->tabButtonAt(i);
        const QString tip = tab->property("keyTip").toString();
        if (!button || tip.isEmpty())
            continue;
        tabs.append(QJsonObject{
            {QStringLiteral("id"), tab->property("id").toString()},
            {QStringLiteral("text"), button->text()},
            {QStringLiteral("keyTip"), tip},
            {QStringLiteral("keys"), KRbKeyTips::keySequence(tab)},
        });
    }
    // The groups are not typed: their controls share the tab's tips.
    QList<KCommand*> controls;
    // Goes one level down and gathers the groups' commands into one flat list. A group's own tip
    // or visibility is not looked at, and a command directly on the tab that is not a list is
    // passed over.
    for (KCommand* command : m_aiTab->subCommands()) {
        if (const auto* group = qobject_cast<const KListCommand*>(command))
            controls << group->subCommands();
    }
    const KRbKeyTips* keyTips = m_window->keyTips();
    QJsonArray shown;
    for (const KRbKeyTipLayer::Tip& tip : keyTips->shownTips())
        shown.append(tip.text);
    return {
        {QStringLiteral("tabs"), tabs},
        {QStringLiteral("aiTab"), keyTipsOf(controls)},
        {QStringLiteral("shown"), shown},
        {QStringLiteral("typed"), keyTips->typed()},
    };
}

QJsonObject KShellWindow::taskPaneState() const
{
    KxTaskPaneContainer* container = m_window->taskpaneContainer();
    const KxTaskPaneApiAdapter* item = container->activeItem();
    const KCommand* active = item ? item->command() : nullptr;
    QJsonValue activeId;
    if (active) {
        // The command's own id property is preferred. A command without one is identified by
        // searching the registry for the same pointer, and the first match counts because id is no
        // longer empty after it. With neither, activeId stays null.
        QString id = active->property("id").toString();
        for (const QString& commandId : m_window->commands()->ids()) {
            if (id.isEmpty() && m_window->commands()->command(commandId) == active)
                id = commandId;
        }
        if (!id.isEmpty())
            activeId = id;
    }
    QJsonValue paneState;
    QJsonArray webViews;
    KCommand* pane = m_window->commands()->command(QStringLiteral("TpTalvo"));
    if (pane) {
        QJsonObject properties;
        // Dynamic properties are the ones set at run time by name, so properties declared in the
        // command's class do not appear here.
        for (const QByteArray& name : pane->dynamicPropertyNames()) {
            // Qt's own bookkeeping, not something the module set.
            if (!name.startsWith("_q_"))
                properties.insert(QString::fromUtf8(name),
                                  QJsonValue::fromVariant(pane->property(name.constData())));
        }
        paneState = QJsonObject{{QStringLiteral("visible"), pane->isVisible()},
                                {QStringLiteral("checked"), pane->isChecked()},
                                {QStringLiteral("properties"), properties}};
    }
    KCefViewManager* manager = KCoreApplication::getWebviewManager();
    if (auto* plugin = qobject_cast<KxTaskPanePluginCommand*>(pane); plugin && manager) {
        const QMetaEnum states = QMetaEnum::fromType<KCefViewManager::WebViewInitState>();
        for (const QVariant& value : plugin->webViews()) {
            const QVariantMap view = value.toMap();
            const QString docId = view.value(QStringLiteral("docId")).toString();
            // The state the module would be told when it asks for this view.
            KCefViewManager::WebViewInitState state = KCefViewManager::Unknown;
            // Called for the value it writes to state; the result is ignored, and state keeps
            // Unknown if the call leaves it alone.
            manager->isTalvoWebviewInited(docId, view.value(QStringLiteral("docViewId")).toString(),
                                          QVariantMap(), nullptr, &state);
            webViews.append(QJsonObject{
                {QStringLiteral("docId"), docId},
                {QStringLiteral("talvoId"), view.value(QStringLiteral("talvoId")).toString()},
                {QStringLiteral("state"), QLatin1String(states.valueToKey(state))},
            });
        }
    }
    return {
        {QStringLiteral("visible"), container->GetVisible()},
        {QStringLiteral("activeCommand"), activeId},
        {QStringLiteral("paneCommand"), paneState},
        {QStringLiteral("webViews"), webViews},
    };
}

QJsonObject KShellWindow::accessibilityState() const
{
    KRbTabWidget* bar = m_window->headerBar();
    QWidget* button = bar->tabBar()->tabButtonAt(bar->tabListCommand()->indexOf(m_aiTab));
    // The whole tree, as a screen reader may walk it: the tab's page even before it is shown.
    return KShellAccessibility::tree(button, bar->page(m_aiTab));
}

void KShellWindow::focusDocument()
{
    m_window->activateWindow();
    // activateWindow() is a request to the window system that may be answered later or not at all.
    // Setting the active window directly makes Qt treat it as active now, so that the setFocus()
    // below can take effect at once.
    QApplication::setActiveWindow(m_window.get());
    m_window->getActiveView()->setFocus(Qt::OtherFocusReason);
    m_events.settle();
}

void KShellWindow::showAiTab()
{
    KRbTabWidget* bar = m_window->headerBar();
    // The index is looked up on the spot because it depends on the entries before the AI tab.
    // buttonOf() accepts just visible buttons, so the tab has to be current before a button on it
    // is searched for.
    bar->tabBar()->setCurrentIndex(bar->tabListCommand()->indexOf(m_aiTab));
    m_events.settle();
}

// Walks the tab breadth first and lists ids for the messages of click() and openDropDown(). With
// dropDowns false it gives the commands that are not lists; with true, the ones that open
// something. A group directly on the tab falls in neither, and a button with a page of its own
// falls in both. Commands without an id are left out.
QStringList KShellWindow::commandIds(bool dropDowns) const
{
    QStringList ids;
    QList<const KListCommand*> lists{m_aiTab};
    while (!lists.isEmpty()) {
        const KListCommand* list = lists.takeFirst();
        for (KCommand* command : list->subCommands()) {
            const auto* subList = qobject_cast<const KListCommand*>(command);
            if (subList)
                lists << subList;
            // The tab's groups stand on the ribbon; only lists inside them drop down, and the
            // functions whose button drops a page down (the AI service page).
            const KToolButton* button = subList ? nullptr : buttonOf(command);
            const bool isDropDown =
                (subList && list != m_aiTab) || (button && button->hasDropDown());
            const QString id = command->property("id").toString();
            if (!id.isEmpty() && (dropDowns ? isDropDown : !subList))
                ids << id;
        }
    }
    return ids;
}

KCommand* KShellWindow::findCommand(const QString& id) const
{
    // The queue makes the walk breadth first, so if two commands share an id, the one nearer the
    // tab is returned.
    QList<const KListCommand*> lists{m_aiTab};
    while (!lists.isEmpty()) {
        const KListCommand* list = lists.takeFirst();
        for (KCommand* command : list->subCommands()) {
            if (command->property("id").toString() == id)
                return command;
            if (const auto* subList = qobject_cast<const KListCommand*>(command))
                lists << subList;
        }
    }
    return nullptr;
}

// The same walk as findCommand(), but by pointer. For a group directly on the tab it returns the
// tab itself, which is where the recursion in openMenu() ends. Null means that the command is not
// under the tab.
KListCommand* KShellWindow::listHolding(KCommand* command) const
{
    QList<KListCommand*> lists{m_aiTab};
    while (!lists.isEmpty()) {
        KListCommand* list = lists.takeFirst();
        const QList<KCommand*> subCommands = list->subCommands();
        if (subCommands.contains(command))
            return list;
        for (KCommand* subCommand : subCommands) {
            if (auto* subList = qobject_cast<KListCommand*>(subCommand))
                lists << subList;
        }
    }
    return nullptr;
}

KToolButton* KShellWindow::buttonOf(const KCommand* command) const
{
    for (KToolButton* button : m_window->findChildren<KToolButton*>()) {
        // Visibility is judged relative to the main window, so a button can be found before the
        // window is shown, while one hidden inside it is passed over.
        if (button->defaultCommand() == command && button->isVisibleTo(m_window.get()))
            return button;
    }
    return nullptr;
}

void KShellWindow::clickButton(KToolButton* button)
{
    // Each step may close or rebuild what the next one needs.
    const QPointer<KToolButton> target = button;
    const QPoint centre = button->rect().center();
    // The pointer enters before it presses, as a real mouse does, so the button gets its hover
    // handling first. Settling after each event lets the work queued by one finish before the next
    // is sent.
    sendEnter(button, centre);
    m_events.settle();
    if (!target)
        return;
    sendMouse(target, QEvent::MouseButtonPress, centre);
    m_events.settle();
    if (!target)
        return;
    sendMouse(target, QEvent::MouseButtonRelease, centre);
    m_events.settle();
}

// Opens the drop-down of list, with the menus around it first, and returns the menu showing it or
// null. Say list C is a row in the menu of B, and B has a button on the ribbon. C has no button,
// so openMenu(B) is called; that clicks B's button, and then the row of C is clicked in B's menu.
// For a group without a drop-down button, the recursion reaches the tab and returns null.
KMenuWidget* KShellWindow::openMenu(KListCommand* list)
{
    // The tab itself opens nothing: a list that is not in a drop-down is on the ribbon.
    if (!list || list == m_aiTab)
        return nullptr;
    // Clicks settle the event loop, which may rebuild the ribbon under the list.
    const QPointer<KListCommand> target = list;
    KToolButton* button = buttonOf(list);
    if (button && button->hasDropDown()) {
        clickButton(button);
    } else {
        KMenuWidget* outer = openMenu(listHolding(list));
        if (!outer || !clickMenuItem(outer, list))
            return nullptr;
    }
    return target ? openMenuOf(target) : nullptr;
}

// Returns true once a visible row for the command has been found, even if the menu goes away
// during the click. What the click achieved is left to the caller to check, as openMenu() does
// with openMenuOf().
bool KShellWindow::clickMenuItem(KMenuWidget* menu, const KCommand* command)
{
    KMenuWidgetItem* item = nullptr;
    for (KMenuWidgetItem* candidate : menu->items()) {
        if (candidate->command() == command && candidate->isVisibleTo(menu))
            item = candidate;
    }
    if (!item)
        return false;
    // The rows leave the pointer to their menu: it is the menu that sees the pointer over a row.
    const QPointer<KMenuWidget> target = menu;
    const QPoint pos = item->geometry().center();
    sendEnter(menu, pos);
    sendMouse(menu, QEvent::MouseMove, pos);
    m_events.settle();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The enter, the move or the press may already have led to the menu being deleted, and
        // then there is nothing left to send to.
        if (!target)
            break;
        sendMouse(target, type, pos);
        m_events.settle();
    }
    return true;
}
