#include "khostshell.h"

#include "kcommandfactory.h"
#include "kcommands.h"
#include "klibraries.h"
#include "kpluginmanager.h"
#include "krbsubtabbar.h"
#include "krbtabcommand.h"
#include "krbtabwidget.h"
#include "kseparatorcommand.h"
#include "kshelloptions.h"
#include "ktoolbutton.h"
#include "kxapplication.h"
#include "kxloggerlite.h"
#include "kxmainwindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace {
const QString kModule = QStringLiteral("khostshell");
const QString kEntryModule = QStringLiteral("ktalvoentry");
// A real host refreshes its commands' state about twice a second.
constexpr int kRefreshIntervalMs = 500;
// Start-up work that keeps posting more work would otherwise never let a batch run finish.
constexpr int kMaxSettleRounds = 1000;
const QSize kScreenshotSize(1500, 360);

struct AppInfo
{
    QString name;
    QString entryClass;
    // The third host tab, one that belongs to the application.
    QString tabId;
    QString tabText;
};

const QList<AppInfo>& apps()
{
    static const QList<AppInfo> table = {
        {QStringLiteral("qor"), QStringLiteral("KQorTalvoCommand"), QStringLiteral("CT_Review"),
         QStringLiteral("Review")},
        {QStringLiteral("dek"), QStringLiteral("KDekTalvoCommand"), QStringLiteral("CT_SlideShow"),
         QStringLiteral("Slide Show")},
        {QStringLiteral("numo"), QStringLiteral("KNumoTalvoCommand"), QStringLiteral("CT_Data"),
         QStringLiteral("Data")},
        {QStringLiteral("pdf"), QStringLiteral("KRbTalvoCommand"), QStringLiteral("CT_Annotate"),
         QStringLiteral("Annotate")},
    };
    return table;
}

const AppInfo& appInfo(const QString& name)
{
    for (const AppInfo& info : apps()) {
        if (info.name == name)
            return info;
    }
    // Options are checked against appNames(), so this is the plain entry of an unknown app.
    return apps().constLast();
}

void reportError(const QString& text)
{
    KxLoggerLite::writeError(kModule, text);
    std::fprintf(stderr, "khostshell: %s\n", qPrintable(text));
}
} // namespace

KHostShell::KHostShell(const KShellOptions& options, QObject* parent)
    : QObject(parent), m_options(options)
{
    m_refreshTimer.setInterval(kRefreshIntervalMs);
}

KHostShell::~KHostShell()
{
    m_refreshTimer.stop();
    m_window.reset();
}

QStringList KHostShell::appNames()
{
    QStringList names;
    for (const AppInfo& info : apps())
        names << info.name;
    return names;
}

int KHostShell::run()
{
    if (!loadProfile())
        return 2;
    buildWindow();
    createEntry();

    if (!m_options.isBatch()) {
        m_window->show();
        m_refreshTimer.start();
        return QCoreApplication::exec();
    }

    // A batch run stands for one moment of a running suite: start-up done, one refresh.
    settle();
    if (m_entry)
        m_entry->update();
    settle();
    if (!m_options.clickId().isEmpty() && !click(m_options.clickId()))
        return 2;
    if (!m_options.screenshotFile().isEmpty() && !saveScreenshot())
        return 1;
    if (m_options.dump())
        printDump();
    return 0;
}

bool KHostShell::eventFilter(QObject* watched, QEvent* event)
{
    ++m_deliveredEvents;
    return QObject::eventFilter(watched, event);
}

bool KHostShell::loadProfile()
{
    QString fileName = m_options.profileFile();
    if (fileName.isEmpty())
        fileName =
            QCoreApplication::applicationDirPath() + QStringLiteral("/profiles/default.json");
    KHostProfile profile;
    QString error;
    if (!KHostProfile::load(fileName, &profile, &error)) {
        reportError(error);
        return false;
    }
    if (!m_options.onlineConfigFile().isEmpty())
        profile.setOnlineConfig(QFileInfo(m_options.onlineConfigFile()).absoluteFilePath());
    KxLoggerLite::writeInfo(
        kModule, QStringLiteral("starting %1 with host profile %2").arg(m_options.app(), fileName));
    KCoreApplication::instance()->setProfile(profile);
    return true;
}

void KHostShell::buildWindow()
{
    const AppInfo& info = appInfo(m_options.app());
    m_window = std::make_unique<KxMainWindow>(info.name);
    m_window->setWindowTitle(info.name);
    KxApplication::instance()->setCurrentMainWindow(m_window.get());

    KRbTabWidget* bar = m_window->headerBar();
    bar->addTab(QStringLiteral("CT_Home"), QStringLiteral("Home"));
    bar->addTab(QStringLiteral("CT_Insert"), QStringLiteral("Insert"));
    bar->addTab(info.tabId, info.tabText);
    bar->addSeparator(true);
    m_aiTab = bar->addTab(QStringLiteral("CT_AI"), QStringLiteral("AI"));
    bar->tabBar()->setCurrentIndex(0);
}

void KHostShell::createEntry()
{
    if (!KLibraries::getInstance()->load(kEntryModule)) {
        reportError(QStringLiteral("cannot load the AI entry module %1; running without an AI "
                                   "entry")
                        .arg(kEntryModule));
        return;
    }
    const QString className = appInfo(m_options.app()).entryClass;
    KCommand* entry = KCommandFactory::instance()->create(className, m_window.get(), m_aiTab);
    if (!entry) {
        reportError(QStringLiteral("the AI entry module made no %1 command; running without an "
                                   "AI entry")
                        .arg(className));
        return;
    }
    entry->setText(QStringLiteral("AI"));
    m_aiTab->setEntryCommand(entry);
    m_window->commands()->addCommand(QStringLiteral("KTalvo"), entry);
    if (!QMetaObject::invokeMethod(entry, "delayInit")) {
        reportError(QStringLiteral("%1 has no delayInit(); the AI entry is not initialised")
                        .arg(className));
    }
    connect(&m_refreshTimer, &QTimer::timeout, entry, &KCommand::update);
    m_entry = entry;
}

void KHostShell::settle()
{
    QCoreApplication::instance()->installEventFilter(this);
    int round = 0;
    for (; round < kMaxSettleRounds; ++round) {
        m_deliveredEvents = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_deliveredEvents == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    if (round == kMaxSettleRounds) {
        KxLoggerLite::writeWarning(
            kModule,
            QStringLiteral("start-up still busy after %1 rounds of events; going on").arg(round));
    }
}

bool KHostShell::saveScreenshot()
{
    m_window->resize(kScreenshotSize);
    m_window->show();
    settle();
    if (!m_options.openId().isEmpty() && !openDropDown(m_options.openId()))
        return false;
    settle();
    // Drop-downs are windows of their own: paint them where they stand over the main window.
    QPixmap picture = m_window->grab();
    QPainter painter(&picture);
    for (QWidget* popup : QApplication::topLevelWidgets()) {
        if (popup == m_window.get() || !popup->isVisible() || !(popup->windowFlags() & Qt::Popup))
            continue;
        painter.drawPixmap(popup->geometry().topLeft() - m_window->geometry().topLeft(),
                           popup->grab());
    }
    painter.end();
    const QString fileName = m_options.screenshotFile();
    if (!picture.save(fileName, "PNG")) {
        reportError(QStringLiteral("cannot save the screenshot to %1").arg(fileName));
        return false;
    }
    return true;
}

void KHostShell::printDump() const
{
    const QJsonObject state{
        {QStringLiteral("app"), m_options.app()},
        {QStringLiteral("registeredCommands"),
         QJsonArray::fromStringList(KCommandFactory::instance()->registeredNames())},
        {QStringLiteral("instanceObjects"),
         QJsonArray::fromStringList(KPluginManager::getInstance()->instanceObjectNames())},
        {QStringLiteral("entry"), m_entry ? QJsonValue(entryState()) : QJsonValue()},
        {QStringLiteral("tab"), tabState()},
        {QStringLiteral("companionJournal"), companionJournal()},
        {QStringLiteral("config"),
         m_entry ? QJsonObject::fromVariantMap(m_entry->property("entryConfig").toMap())
                 : QJsonValue()},
    };
    const QByteArray text = QJsonDocument(state).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

QJsonObject KHostShell::entryState() const
{
    // The module is not linked: its state is read through the meta-object system.
    return {
        {QStringLiteral("class"), QLatin1String(m_entry->metaObject()->className())},
        {QStringLiteral("visibleKey"), m_entry->property("visibleKey").toString()},
        {QStringLiteral("visible"), m_entry->isVisible()},
        {QStringLiteral("enabled"), m_entry->isEnabled()},
        {QStringLiteral("equityStatus"), m_entry->property("equityStatus").toInt()},
        {QStringLiteral("isDefaultConfig"), m_entry->property("isDefaultConfig").toBool()},
    };
}

QJsonObject KHostShell::tabState() const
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

QJsonArray KHostShell::commandsState(const KListCommand* list)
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

QJsonArray KHostShell::companionJournal()
{
    QObject* companion =
        KPluginManager::getInstance()->getPluginInstanceObject(QStringLiteral("ktalvoentrylite"));
    QVariantList journal;
    if (companion)
        QMetaObject::invokeMethod(companion, "journal", Q_RETURN_ARG(QVariantList, journal));
    // Widgets in the arguments have no JSON form: they are named instead.
    return QJsonArray::fromVariantList(journal);
}

KCommand* KHostShell::findCommand(const QString& id) const
{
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

KToolButton* KHostShell::buttonOf(const KCommand* command) const
{
    for (KToolButton* button : m_window->findChildren<KToolButton*>()) {
        if (button->defaultCommand() == command && button->isVisibleTo(m_window.get()))
            return button;
    }
    return nullptr;
}

void KHostShell::showAiTab()
{
    KRbTabWidget* bar = m_window->headerBar();
    bar->tabBar()->setCurrentIndex(bar->tabListCommand()->indexOf(m_aiTab));
    settle();
}

bool KHostShell::click(const QString& id)
{
    showAiTab();
    KCommand* command = findCommand(id);
    if (!command) {
        reportError(QStringLiteral("--click: the AI tab has no command \"%1\"").arg(id));
        return false;
    }
    if (KToolButton* button = buttonOf(command)) {
        // What a pointer does: enter, press, release over the button.
        const QPointF centre = QRectF(button->rect()).center();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre.toPoint()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre,
                            button->mapToGlobal(centre.toPoint()), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(button, &release);
    } else {
        // A function inside a drop-down: its menu item triggers it.
        command->trigger();
    }
    settle();
    return true;
}

bool KHostShell::openDropDown(const QString& id)
{
    showAiTab();
    KCommand* command = findCommand(id);
    KToolButton* button = command ? buttonOf(command) : nullptr;
    if (!button || !button->hasDropDown()) {
        reportError(QStringLiteral("--open: the AI tab shows no drop-down \"%1\"").arg(id));
        return false;
    }
    button->showPopup();
    return true;
}
