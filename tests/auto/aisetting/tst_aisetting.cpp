#include "companionjournal.h"
#include "entryfixture.h"
#include "fullfilesystem.h"
#include "ktestmain.h"
#include "logcapture.h"
#include "modaldialogs.h"
#include "profilebuilder.h"
#include "unwritablepath.h"

#include "entry/krbtalvocommand.h"
#include "setting/kaishortcutedit.h"
#include "setting/kaishortcutsequenceedit.h"
#include "setting/ktalvosetting.h"

#include "account/kaccountsdk.h"
#include "app/kxapplication.h"
#include "libraries/klibraries.h"
#include "lite/klitebutton.h"
#include "lite/kliteclickablelabel.h"
#include "lite/kliteclosebutton.h"
#include "lite/klitelabel.h"
#include "lite/klitesimplenavigationitem.h"
#include "lite/klitestyle.h"
#include "lite/kliteswitch.h"
#include "lite/klitetoastwidget.h"
#include "runtime/khostjournal.h"
#include "runtime/kruntime.h"
#include "window/klayoutfaults.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QResource>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QUrlQuery>
#include <memory>
#include <sys/stat.h>

namespace {
const QString kCellEntryHide = QStringLiteral("6.0/numo/Application Settings/AICellEntryHide");
const QString kCellEnableEnter = QStringLiteral("6.0/numo/Application Settings/AICellEnableEnter");
const QString kNumoShortcut = QStringLiteral("6.0/numo/Application Settings/AIUseShortcut");
const QString kUseAiShortcut = QStringLiteral("6.0/qor/UseAiShortcut");
const QString kDisplayAiTextTip = QStringLiteral("6.0/qor/DisplayAiTextTip");
const QString kShowCell = QStringLiteral("Show cell shortcut entry");
const QString kEnterRow = QStringLiteral("Triggered by entering the equal sign and pressing Enter");
const QString kAssistantRow = QStringLiteral("Trigger AI NUMO Assistant Shortcut");
const QString kGuideRow =
    QStringLiteral("Display the AI entrance guidance copy on the blank document");
const QString kCloudRow = QStringLiteral("Store local files to the cloud");
const QStringList kLinks{"QOR AI Guidance", "QOR AI Service Agreement", "QOR AI Privacy Policy"};

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Varlo", "Vodeve");
}

std::unique_ptr<KTalvoSetting> openDialog(const QString& app, bool show = true)
{
    auto dialog = std::make_unique<KTalvoSetting>(nullptr);
    dialog->setAppName(app);
    if (show) {
        dialog->show();
        QCoreApplication::processEvents();
    }
    return dialog;
}

QString rowTitle(const KLiteSwitch* toggle)
{
    for (KLiteLabel* label :
         toggle->parentWidget()->findChildren<KLiteLabel*>(QString(), Qt::FindDirectChildrenOnly))
        return label->text();
    return QString();
}

QStringList rowTitles(KTalvoSetting* dialog)
{
    QStringList titles;
    for (KLiteSwitch* toggle : dialog->findChildren<KLiteSwitch*>())
        titles << rowTitle(toggle);
    return titles;
}

KLiteSwitch* rowSwitch(KTalvoSetting* dialog, const QString& title)
{
    for (KLiteSwitch* toggle : dialog->findChildren<KLiteSwitch*>()) {
        if (rowTitle(toggle) == title)
            return toggle;
    }
    return nullptr;
}

QStringList labelTexts(KTalvoSetting* dialog)
{
    QStringList texts;
    for (KLiteLabel* label : dialog->findChildren<KLiteLabel*>())
        texts << label->text();
    return texts;
}

QStringList navigationTexts(KTalvoSetting* dialog)
{
    QStringList texts;
    for (KLiteSimpleNavigationItem* item : dialog->findChildren<KLiteSimpleNavigationItem*>())
        texts << item->text();
    return texts;
}

template <typename T>
T* withText(QWidget* root, const QString& text)
{
    for (T* widget : root->findChildren<T*>()) {
        if (widget->text() == text)
            return widget;
    }
    return nullptr;
}

// The journal's entries of one kind of call, without their "call".
QVariantList journalCalls(const QString& call)
{
    QVariantList found;
    for (const QVariant& entry : khostjournal::entries()) {
        QVariantMap map = entry.toMap();
        if (map.take("call").toString() == call)
            found << map;
    }
    return found;
}

QStringList journalCallNames()
{
    QStringList names;
    for (const QVariant& entry : khostjournal::entries())
        names << entry.toMap().value("call").toString();
    return names;
}

QJsonObject guidanceRecord(const QJsonValue& firstItem)
{
    return QJsonObject{{"41553", QJsonArray{firstItem}}};
}

// The file's bytes; empty when there is none.
QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A left click at a point of the widget, as the pointer makes it.
void press(QWidget* widget, const QPoint& at)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

class TestAiSetting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        ProfileBuilder().companion().apply();
        QVERIFY(KLibraries::getInstance()->load(QStringLiteral("ktalvoentrylite")));
        QVERIFY(companionjournal::companion());
        // The module's icons, as an entry registers them.
        QVERIFY(QResource::registerResource(KRbTalvoCommand::entryMuiPath() +
                                            QStringLiteral("default/icons.data")));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_dir->path());
        ProfileBuilder().companion().apply();
        khostjournal::clear();
    }

    // First: the feedback address is one per process, fixed by the first dialog that builds
    // its feedback group.
    void feedbackAddressIsFixedByTheFirstDialog()
    {
        ProfileBuilder()
            .companion()
            .set("client",
                 QJsonObject{
                     {"version", "12.1 beta"}, {"mc", "a&b=c"}, {"guid", "g+1"}, {"hdid", "機器"}})
            .apply();
        const auto first = openDialog("numo", false);
        const QUrl url(first->feedbackUrl(), QUrl::StrictMode);
        QCOMPARE(url.scheme(), QString("https"));
        QCOMPARE(url.path(), QString("/feedback/pc"));
        QCOMPARE(url.query(QUrl::FullyEncoded),
                 QString("product_id=1000187&product_name=QOR%20AI&app_type=client&app_name=numo&"
                         "app_version=12.1%20beta&app_dist=a%26b%3Dc&app_guid=g%2B1&app_hdid="
                         "%E6%A9%9F%E5%99%A8&tofeedback=true"));
        // Another application and another identity later: the same address.
        ProfileBuilder().companion().apply();
        const auto second = openDialog("qor", false);
        QCOMPARE(second->feedbackUrl(), first->feedbackUrl());
        QCOMPARE(QUrlQuery(url).queryItemValue("app_name"), QString("numo"));
    }

    void sections_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<bool>("intranet");
        QTest::addColumn<QJsonValue>("record"); // the first item of record 41553, or undefined
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("settingsLabel");
        QTest::addColumn<bool>("shortcut");
        QTest::addColumn<QStringList>("navigation");

        const QJsonValue none(QJsonValue::Undefined);
        const QJsonObject upload{{"enable_guidance_upload", true}};
        const QStringList all = QStringList{"Feedback"} + kLinks;
        QTest::newRow("qor") << "qor" << false << none << QStringList{kGuideRow} << true << true
                             << all;
        QTest::newRow("qor, intranet")
            << "qor" << true << none << QStringList{kGuideRow} << true << true << QStringList();
        QTest::newRow("numo") << "numo" << false << none << QStringList{kShowCell, kEnterRow}
                              << true << false << all;
        QTest::newRow("numo, intranet: the assistant row first")
            << "numo" << true << none << QStringList{kAssistantRow, kShowCell, kEnterRow} << true
            << false << QStringList();
        QTest::newRow("dek: links only")
            << "dek" << false << none << QStringList() << false << false << all;
        QTest::newRow("dek, intranet: brand only")
            << "dek" << true << none << QStringList() << false << false << QStringList();
        QTest::newRow("dek, upload") << "dek" << false << QJsonValue(upload)
                                     << QStringList{kCloudRow} << true << false << all;
        QTest::newRow("numo, upload after the spreadsheet rows")
            << "numo" << true << QJsonValue(upload)
            << QStringList{kAssistantRow, kShowCell, kEnterRow, kCloudRow} << true << false
            << QStringList();
        QTest::newRow("upload false")
            << "pdf" << false << QJsonValue(QJsonObject{{"enable_guidance_upload", false}})
            << QStringList() << false << false << all;
        QTest::newRow("upload as text")
            << "pdf" << false << QJsonValue(R"({"enable_guidance_upload": true})")
            << QStringList{kCloudRow} << true << false << all;
        QTest::newRow("malformed item") << "pdf" << false << QJsonValue("{enable_guidance_upload")
                                        << QStringList() << false << false << all;
        QTest::newRow("null first item") << "pdf" << false << QJsonValue(QJsonValue::Null)
                                         << QStringList() << false << false << all;
    }

    void sections()
    {
        QFETCH(QString, app);
        QFETCH(bool, intranet);
        QFETCH(QJsonValue, record);
        QFETCH(QStringList, rows);
        QFETCH(bool, settingsLabel);
        QFETCH(bool, shortcut);
        QFETCH(QStringList, navigation);
        ProfileBuilder profile;
        profile.companion().featureBits(intranet ? 0x40000 : 0);
        if (!record.isUndefined())
            profile.set("featureConfig", guidanceRecord(record));
        profile.apply();
        const auto dialog = openDialog(app);
        QCOMPARE(rowTitles(dialog.get()), rows);
        QCOMPARE(labelTexts(dialog.get()).contains("Settings"), settingsLabel);
        QCOMPARE(labelTexts(dialog.get()).contains("More"), settingsLabel && !intranet);
        QCOMPARE(bool(dialog->findChild<KAIShortcutEdit*>()), shortcut);
        QCOMPARE(navigationTexts(dialog.get()), navigation);
        QCOMPARE(bool(withText<KLiteClickableLabel>(dialog.get(), "My Cloud Document")),
                 rows.contains(kCloudRow));
        QCOMPARE(dialog->windowTitle(), QString("QOR AI Setting"));
    }

    void emptyRecordHasNoCloudSection()
    {
        ProfileBuilder()
            .companion()
            .set("featureConfig", QJsonObject{{"41553", QJsonArray()}})
            .apply();
        const auto dialog = openDialog("qor");
        QVERIFY(dialog->readGuidanceConfig().isEmpty());
        QVERIFY(!rowSwitch(dialog.get(), kCloudRow));
    }

    void initialStates_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("cell entry shown by default")
            << "numo" << QVariantMap() << kShowCell << true << true;
        QTest::newRow("Enter off by default, enabled while the entry shows")
            << "numo" << QVariantMap() << kEnterRow << false << true;
        QTest::newRow("hidden cell entry")
            << "numo" << QVariantMap{{kCellEntryHide, 1}} << kShowCell << false << true;
        QTest::newRow("hidden cell entry disables Enter")
            << "numo" << QVariantMap{{kCellEntryHide, 1}, {kCellEnableEnter, 1}} << kEnterRow
            << true << false;
        QTest::newRow("only the integer 1 is on")
            << "numo" << QVariantMap{{kCellEntryHide, "true"}} << kShowCell << true << true;
        QTest::newRow("2 is not 1")
            << "numo" << QVariantMap{{kCellEnableEnter, 2}} << kEnterRow << false << true;
        QTest::newRow("guidance on by default")
            << "qor" << QVariantMap() << kGuideRow << true << true;
        QTest::newRow("guidance off")
            << "qor" << QVariantMap{{kDisplayAiTextTip, 0}} << kGuideRow << false << true;
        QTest::newRow("no AI shortcut: guidance disabled")
            << "qor" << QVariantMap{{kUseAiShortcut, 0}} << kGuideRow << true << false;
    }

    void initialStates()
    {
        QFETCH(QString, app);
        QFETCH(QVariantMap, stored);
        QFETCH(QString, row);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        {
            QSettings s = store();
            for (auto it = stored.begin(); it != stored.end(); ++it)
                s.setValue(it.key(), it.value());
        }
        const QStringList before = store().allKeys();
        const auto dialog = openDialog(app, false);
        QSignalSpy changes(dialog.get(), &KTalvoSetting::sigSettingChanged);
        dialog->show();
        QCoreApplication::processEvents();
        KLiteSwitch* toggle = rowSwitch(dialog.get(), row);
        QVERIFY(toggle);
        QCOMPARE(toggle->isChecked(), checked);
        QCOMPARE(toggle->isEnabled(), enabled);
        // Opening writes nothing and tells nobody.
        QCOMPARE(store().allKeys(), before);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!journalCallNames().contains("setVuzeroConfigData"));
    }

    void openingSignalsNothing()
    {
        ProfileBuilder().companion().featureBits(0x40000).apply();
        {
            QSettings s = store();
            s.setValue(kCellEntryHide, 1);
            s.setValue(kNumoShortcut, 1);
        }
        KTalvoSetting dialog(nullptr);
        QSignalSpy changes(&dialog, &KTalvoSetting::sigSettingChanged);
        dialog.setAppName("numo");
        QCOMPARE(changes.count(), 0);
        QCOMPARE(store().value(kCellEntryHide).toInt(), 1);
    }

    void switchHandlers_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("written");
        QTest::addColumn<QVariantMap>("signalled"); // empty: no signal

        QTest::newRow("cell entry off")
            << "numo" << QVariantMap() << kShowCell << kCellEntryHide << 1
            << QVariantMap{{"key", "NumoEntryHideSwitchChange"}, {"val", true}};
        QTest::newRow("cell entry on")
            << "numo" << QVariantMap{{kCellEntryHide, 1}} << kShowCell << kCellEntryHide << 0
            << QVariantMap{{"key", "NumoEntryHideSwitchChange"}, {"val", false}};
        QTest::newRow("Enter on") << "numo" << QVariantMap() << kEnterRow << kCellEnableEnter << 1
                                  << QVariantMap{{"key", "NumoEnaableEnterSwitchChange"},
                                                 {"val", true}};
        QTest::newRow("Enter off")
            << "numo" << QVariantMap{{kCellEnableEnter, 1}} << kEnterRow << kCellEnableEnter << 0
            << QVariantMap{{"key", "NumoEnaableEnterSwitchChange"}, {"val", false}};
        QTest::newRow("assistant shortcut on")
            << "numo" << QVariantMap() << kAssistantRow << kNumoShortcut << 1
            << QVariantMap{{"key", "NumoAIUseShortcutSwitchChange"}, {"val", true}};
        QTest::newRow("guidance off: no signal")
            << "qor" << QVariantMap() << kGuideRow << kDisplayAiTextTip << 0 << QVariantMap();
        QTest::newRow("guidance on: no signal")
            << "qor" << QVariantMap{{kDisplayAiTextTip, 0}} << kGuideRow << kDisplayAiTextTip << 1
            << QVariantMap();
    }

    void switchHandlers()
    {
        QFETCH(QString, app);
        QFETCH(QVariantMap, stored);
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(int, written);
        QFETCH(QVariantMap, signalled);
        ProfileBuilder().companion().featureBits(0x40000).apply();
        {
            QSettings s = store();
            for (auto it = stored.begin(); it != stored.end(); ++it)
                s.setValue(it.key(), it.value());
        }
        const auto dialog = openDialog(app);
        QSignalSpy changes(dialog.get(), &KTalvoSetting::sigSettingChanged);
        // The store holds the value when the listeners hear of it.
        QVariant storedWhenSignalled;
        connect(dialog.get(), &KTalvoSetting::sigSettingChanged, this,
                [&] { storedWhenSignalled = store().value(key); });
        KLiteSwitch* toggle = rowSwitch(dialog.get(), row);
        QVERIFY(toggle);
        press(toggle, toggle->rect().center());
        QCOMPARE(store().value(key).toString(), QString::number(written));
        if (signalled.isEmpty()) {
            QCOMPARE(changes.count(), 0);
            return;
        }
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().toMap(), signalled);
        QCOMPARE(changes.first().first().toMap().value("val").type(), QVariant::Bool);
        QCOMPARE(storedWhenSignalled.toString(), QString::number(written));
    }

    void cellEntryRowDisablesOnlyTheEnterSwitch()
    {
        const auto dialog = openDialog("numo");
        KLiteSwitch* show = rowSwitch(dialog.get(), kShowCell);
        KLiteSwitch* enter = rowSwitch(dialog.get(), kEnterRow);
        press(show, show->rect().center());
        QVERIFY(!enter->isEnabled());
        for (KLiteLabel* label : enter->parentWidget()->findChildren<KLiteLabel*>())
            QVERIFY(label->isEnabled());
        // A disabled switch does not react to the pointer.
        press(enter, enter->rect().center());
        QVERIFY(!enter->isChecked());
        QVERIFY(!store().contains(kCellEnableEnter));
        press(show, show->rect().center());
        QVERIFY(enter->isEnabled());
    }

    void restoreDefaultShortcut()
    {
        {
            QSettings s = store();
            s.setValue(kUseAiShortcut, 0);
            s.setValue(kDisplayAiTextTip, 0);
        }
        const auto dialog = openDialog("qor");
        QSignalSpy changes(dialog.get(), &KTalvoSetting::sigSettingChanged);
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        QCOMPARE(field->defaultText(), QString());
        KLiteSwitch* guide = rowSwitch(dialog.get(), kGuideRow);
        QVERIFY(!guide->isEnabled());
        auto* clearButton = field->findChild<KLiteButton*>();
        QVERIFY(clearButton->isHidden());

        KLiteClickableLabel* restore =
            withText<KLiteClickableLabel>(dialog.get(), "Restore default shortcut keys");
        QVERIFY(restore);
        press(restore, restore->rect().center());
        QCOMPARE(field->defaultText(), QString("Ctrl + Ctrl"));
        QCOMPARE(store().value(kUseAiShortcut).toString(), QString("1"));
        QVERIFY(guide->isEnabled());
        QVERIFY(!guide->isChecked()); // the stored guidance state
        QVERIFY(withText<KLiteLabel>(dialog.get(), kGuideRow)->isEnabled());
        QVERIFY(!clearButton->isHidden());
        QCOMPARE(changes.count(), 0);
    }

    // A change the store did not save is put back, told to nobody, and named in the log, and
    // the file keeps its bytes; once the fault is gone the next change is saved.
    void unsavedChange_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("stored"); // empty: no file
        QTest::addColumn<QString>("fault");      // "read-only", "full disk" or "malformed"
        QTest::addColumn<QString>("label");

        const QString numo = QStringLiteral("KTalvoSetting::writeNumoSetting");
        const QString guide = QStringLiteral("KTalvoSetting::onGuideSwitchToggled");
        QTest::newRow("cell entry, read-only file")
            << "numo" << kShowCell << kCellEntryHide << QVariantMap{{kCellEntryHide, 1}}
            << "read-only" << numo;
        QTest::newRow("cell entry, read-only folder")
            << "numo" << kShowCell << kCellEntryHide << QVariantMap() << "read-only" << numo;
        QTest::newRow("Enter, read-only file")
            << "numo" << kEnterRow << kCellEnableEnter << QVariantMap{{kCellEnableEnter, 0}}
            << "read-only" << numo;
        QTest::newRow("assistant shortcut, read-only folder")
            << "numo" << kAssistantRow << kNumoShortcut << QVariantMap() << "read-only" << numo;
        QTest::newRow("guidance, read-only file")
            << "qor" << kGuideRow << kDisplayAiTextTip << QVariantMap{{kDisplayAiTextTip, 0}}
            << "read-only" << guide;
        const QVariantMap numoKeys{{kCellEntryHide, 0}, {kCellEnableEnter, 1}, {kNumoShortcut, 0}};
        QTest::newRow("cell entry, full disk")
            << "numo" << kShowCell << kCellEntryHide << numoKeys << "full disk" << numo;
        QTest::newRow("Enter, full disk")
            << "numo" << kEnterRow << kCellEnableEnter << numoKeys << "full disk" << numo;
        QTest::newRow("guidance, full disk")
            << "qor" << kGuideRow << kDisplayAiTextTip << QVariantMap{{kDisplayAiTextTip, 1}}
            << "full disk" << guide;
        QTest::newRow("cell entry, malformed file")
            << "numo" << kShowCell << kCellEntryHide << numoKeys << "malformed" << numo;
        QTest::newRow("guidance, malformed file")
            << "qor" << kGuideRow << kDisplayAiTextTip << QVariantMap{{kDisplayAiTextTip, 0}}
            << "malformed" << guide;
    }

    void unsavedChange()
    {
        QFETCH(QString, app);
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(QVariantMap, stored);
        QFETCH(QString, fault);
        QFETCH(QString, label);
        ProfileBuilder().companion().featureBits(0x40000).apply();
        const QString folder = m_dir->filePath("Varlo");
        const QString file = folder + "/Vodeve.conf";
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<FullFileSystem> disk;
        if (fault == "full disk")
            disk = std::make_unique<FullFileSystem>(folder);
        {
            QSettings s = store();
            for (auto it = stored.begin(); it != stored.end(); ++it)
                s.setValue(it.key(), it.value());
            if (disk) // larger than a lock file, so that its lock can still be taken
                s.setValue("6.0/padding", QString(FullFileSystem::kLimit, QChar('x')));
        }
        const QByteArray wellFormed = fileBytes(file);
        if (fault == "malformed") {
            QFile broken(file);
            QVERIFY(broken.open(QIODevice::Append));
            broken.write("[6.0\n");
        }
        const QVariant before = store().value(key);
        const QByteArray bytes = fileBytes(file);
        const auto dialog = openDialog(app);
        KLiteSwitch* toggle = rowSwitch(dialog.get(), row);
        QVERIFY(toggle);
        KLiteSwitch* enter = rowSwitch(dialog.get(), kEnterRow);
        const bool checked = toggle->isChecked();
        const bool enterEnabled = enter && enter->isEnabled();
        QSignalSpy changes(dialog.get(), &KTalvoSetting::sigSettingChanged);
        {
            std::unique_ptr<UnwritablePath> locked;
            if (fault == "read-only") {
                locked = std::make_unique<UnwritablePath>(stored.isEmpty() ? folder : file);
                QVERIFY2(locked->isUnwritable(), qPrintable(locked->problem()));
            }
            if (disk)
                QVERIFY2(disk->fill(), qPrintable(disk->problem()));
            LogCapture log;
            press(toggle, toggle->rect().center());
            if (disk)
                disk->empty();
            QCOMPARE(toggle->isChecked(), checked);
            QCOMPARE(enter && enter->isEnabled(), enterEnabled);
            QCOMPARE(changes.count(), 0);
            // Neither the file nor this process's next reader holds the unsaved value.
            QCOMPARE(fileBytes(file), bytes);
            QCOMPARE(store().value(key), before);
            const auto again = openDialog(app, false);
            QCOMPARE(rowSwitch(again.get(), row)->isChecked(), checked);
            const QString reason =
                fault == "read-only" ? "the file or its folder is not writable"
                : fault == "malformed"
                    ? "the file is malformed and is kept as it is"
                    : "the file could not be written in full (is the disk full?); it is kept "
                      "as it was";
            QCOMPARE(log.formatted().filter("warning"),
                     QStringList{"warning\tktalvoentry\tfunc: " + label +
                                 ", warning: cannot save the settings store " + file + ": " +
                                 reason});
        }
        if (fault == "malformed") {
            QFile repaired(file);
            QVERIFY(repaired.open(QIODevice::WriteOnly));
            repaired.write(wellFormed);
        }
        press(toggle, toggle->rect().center());
        QCOMPARE(toggle->isChecked(), !checked);
        QVERIFY(store().value(key) != before);
        QCOMPARE(changes.count(), app == "numo" ? 1 : 0);
    }

    void unsavedRestoreKeepsTheField()
    {
        {
            QSettings s = store();
            s.setValue(kUseAiShortcut, 0);
        }
        const QString file = m_dir->filePath("Varlo/Vodeve.conf");
        const auto dialog = openDialog("qor");
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        KLiteSwitch* guide = rowSwitch(dialog.get(), kGuideRow);
        KLiteClickableLabel* restore =
            withText<KLiteClickableLabel>(dialog.get(), "Restore default shortcut keys");
        QVERIFY(field && guide && restore);
        const UnwritablePath locked(file);
        QVERIFY2(locked.isUnwritable(), qPrintable(locked.problem()));
        LogCapture log;
        press(restore, restore->rect().center());
        QCOMPARE(field->defaultText(), QString());
        QVERIFY(!guide->isEnabled());
        QCOMPARE(store().value(kUseAiShortcut).toString(), QString("0"));
        QCOMPARE(log.formatted().filter("warning").size(), 1);
        QVERIFY(log.formatted().filter("warning").first().contains(
            "KTalvoSetting::restoreDefaultShortcut, warning: cannot save the settings store " +
            file));
    }

    // A FIFO in the store's place would block the first read for good: the dialog keeps to the
    // defaults, writes nothing and says which file it could not use.
    void fifoStoreKeepsToTheDefaults()
    {
        const QString file = m_dir->filePath("Varlo/Vodeve.conf");
        QVERIFY(QDir().mkpath(m_dir->filePath("Varlo")));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        LogCapture log;
        const auto dialog = openDialog("numo");
        KLiteSwitch* show = rowSwitch(dialog.get(), kShowCell);
        KLiteSwitch* enter = rowSwitch(dialog.get(), kEnterRow);
        QVERIFY(show && enter);
        QVERIFY(show->isChecked());
        QVERIFY(!enter->isChecked());
        QSignalSpy changes(dialog.get(), &KTalvoSetting::sigSettingChanged);
        press(show, show->rect().center());
        QVERIFY(show->isChecked());
        QVERIFY(enter->isEnabled());
        QCOMPARE(changes.count(), 0);
        QVERIFY(QFileInfo(file).exists() && !QFileInfo(file).isFile());
        const QString problem = ", warning: the settings store " + file +
                                " is not a regular file; the defaults are used and nothing is "
                                "written";
        const QStringList warnings = log.formatted().filter("warning");
        QVERIFY(!warnings.isEmpty());
        for (const QString& line : warnings)
            QVERIFY2(line.endsWith(problem), qPrintable(line));
        QVERIFY(warnings.filter("KTalvoSetting::writeNumoSetting" + problem).size() == 1);
    }

    // The clear button beside a combination, after a restore or a key typed, covers none of
    // it; a longer brand wraps in the title, the name and the caption, and leaves it room.
    void shortcutFieldLeavesRoomForItsTexts_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("combination");
        QTest::newRow("the default") << ""
                                     << "Ctrl + Ctrl";
        QTest::newRow("three keys") << ""
                                    << "Ctrl + Alt + K";
        QTest::newRow("four keys") << ""
                                   << "Ctrl + Shift + Alt + K";
        QTest::newRow("a long brand") << "Varlo Vodeve Writing Assistant"
                                      << "Ctrl + Shift + Alt + K";
        QTest::newRow("a brand longer than a line")
            << "Varlo Vodeve Intelligent Writing, Presentation and Spreadsheet Assistant"
            << "Ctrl + Ctrl";
    }

    void shortcutFieldLeavesRoomForItsTexts()
    {
        QFETCH(QString, brand);
        QFETCH(QString, combination);
        if (!brand.isEmpty())
            ProfileBuilder().companion({{"brand", QVariantMap{{"name", brand}}}}).apply();
        const auto dialog = openDialog("qor");
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        field->setDefaultText(combination);
        field->updateClearBtnVisible();
        QVERIFY(!field->findChild<KLiteButton*>()->isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QJsonArray faults = KLayoutFaults::toJson(KLayoutFaults::inWindow(dialog.get()));
        QVERIFY2(faults.isEmpty(), QJsonDocument(faults).toJson().constData());
    }

    void pressInsideTheField_data()
    {
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("after");
        QTest::newRow("the default combination stays") << "Ctrl + Ctrl"
                                                       << "Ctrl + Ctrl";
        QTest::newRow("another text is cleared") << "Alt + Q"
                                                 << "";
    }

    void pressInsideTheField()
    {
        QFETCH(QString, defaultText);
        QFETCH(QString, after);
        const auto dialog = openDialog("qor");
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        field->setDefaultText(defaultText);
        press(field, QPoint(4, field->height() / 2));
        QCOMPARE(field->defaultText(), after);
    }

    void commitRules()
    {
        const auto dialog = openDialog("qor");
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        auto* editor = field->findChild<KAIShortcutSequenceEdit*>();
        auto* toast = dialog->findChild<KLiteToastWidget*>();
        const auto commitWith = [&](const QString& typed) {
            Q_EMIT dialog->showConflictCmdToast("marker"); // message type 3
            press(field, QPoint(4, field->height() / 2));
            editor->setFocus();
            if (!typed.isEmpty())
                editor->setString(typed);
            // A press elsewhere in the dialog ends the edit.
            press(dialog.get(), QPoint(dialog->width() / 2, dialog->height() - 30));
            return toast->messageType();
        };
        QCOMPARE(commitWith("Ctrl + K"), 4);
        QCOMPARE(commitWith("Ctrl + K"), 3); // the same key: nothing changes
        QCOMPARE(commitWith("Alt + Q"), 4);
        QCOMPARE(commitWith("Ctrl + Ctrl"), 4);
        // Nothing typed while the field still shows the last committed text.
        editor->setString(QString());
        field->setDefaultText("Ctrl + Ctrl");
        QCOMPARE(commitWith(QString()), 3);
    }

    void focusLossCommits()
    {
        const auto dialog = openDialog("qor");
        QApplication::setActiveWindow(dialog.get());
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        auto* editor = field->findChild<KAIShortcutSequenceEdit*>();
        auto* toast = dialog->findChild<KLiteToastWidget*>();
        QSignalSpy focus(field, &KAIShortcutEdit::focusChange);
        press(field, QPoint(4, field->height() / 2));
        editor->setFocus();
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.last().first().toBool(), true);
        editor->setString("Ctrl + J");
        editor->clearFocus();
        QCOMPARE(focus.last().first().toBool(), false);
        QCOMPARE(toast->messageType(), 4);
        QVERIFY(journalCalls("toast").isEmpty()); // a commit shows no toast
    }

    void destroyedWhileEditing()
    {
        auto dialog = openDialog("qor");
        QApplication::setActiveWindow(dialog.get());
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        press(field, QPoint(4, field->height() / 2));
        auto* editor = field->findChild<KAIShortcutSequenceEdit*>();
        editor->setFocus();
        editor->setString("Ctrl + K");
        QVERIFY(editor->hasFocus());
        // Hiding on destruction takes the focus when the dialog's own part is gone: the commit
        // must not run on it (the sanitizer build sees it if it does).
        dialog.reset();
    }

    void backspaceEmptiesTheShownText()
    {
        const auto dialog = openDialog("qor");
        QApplication::setActiveWindow(dialog.get());
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        auto* editor = field->findChild<KAIShortcutSequenceEdit*>();
        editor->setFocus();
        QCOMPARE(field->defaultText(), QString("Ctrl + Ctrl"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(field->defaultText(), QString());
        QCOMPARE(field->toString(), QString());
    }

    void clearButton()
    {
        const auto dialog = openDialog("qor");
        QApplication::setActiveWindow(dialog.get());
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        auto* editor = field->findChild<KAIShortcutSequenceEdit*>();
        auto* clearButton = field->findChild<KLiteButton*>();
        editor->setString("Ctrl + K");
        Q_EMIT field->keyInited();
        QVERIFY(!clearButton->isHidden());
        QSignalSpy editing(field, &KAIShortcutEdit::isEditting);
        press(clearButton, clearButton->rect().center());
        QCOMPARE(editing.count(), 1);
        QCOMPARE(editing.first().first().toBool(), true);
        QCOMPARE(field->defaultText(), QString());
        QCOMPARE(field->toString(), QString());
        QVERIFY(editor->hasFocus());
        QVERIFY(clearButton->isHidden());
        // It stays hidden until the text is back and a refresh runs.
        field->setDefaultText("Ctrl + Ctrl");
        QVERIFY(clearButton->isHidden());
        field->updateClearBtnVisible();
        QVERIFY(!clearButton->isHidden());
    }

    // Keys as a keyboard user types them, from the dialog's own focus: Enter never reaches a
    // hidden or auxiliary button, so the combination stays.
    void enterKeepsTheShortcut_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter after the combination") << "Tab, Ctrl+Alt+K, Return"
                                                     << "Ctrl + Alt + K";
        QTest::newRow("Enter after a completed key") << "Tab, J, Enter, Return"
                                                     << "Ctrl + J";
        QTest::newRow("Enter in the untouched field") << "Tab, Return, Return"
                                                      << "Ctrl + Ctrl";
    }

    void enterKeepsTheShortcut()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        const auto dialog = openDialog("qor");
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        for (const QString& key : keys.split(", ")) {
            const int combined = QKeySequence(key)[0];
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target ? target : dialog.get(),
                            Qt::Key(combined & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                QVERIFY2(!button->isDefault(), qPrintable(button->accessibleName()));
        }
        QCOMPARE(field->defaultText(), shown);
        QCOMPARE(field->findChild<KLiteButton*>()->accessibleName(),
                 QString("Clear shortcut keys"));
    }

    void sequenceEditorDrawsFromTheRight_data()
    {
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("reachesLeftEdge");
        QTest::newRow("the combination") << "Ctrl + Ctrl" << false << false;
        QTest::newRow("the placeholder") << "" << false << false;
        QTest::newRow("the hint, elided") << "" << true << true;
    }

    void sequenceEditorDrawsFromTheRight()
    {
        QFETCH(QString, defaultText);
        QFETCH(bool, focused);
        QFETCH(bool, reachesLeftEdge);
        QWidget window;
        auto* editor = new KAIShortcutSequenceEdit(&window);
        editor->setFixedSize(240, 20);
        editor->setDefaultText(defaultText);
        window.show();
        QApplication::setActiveWindow(&window);
        if (focused)
            editor->setFocus();
        else
            editor->clearFocus();
        QCOMPARE(editor->hasFocus(), focused);
        // The rightmost and leftmost columns with ink, the cursor left out.
        const QImage image = editor->grab().toImage();
        int left = image.width();
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 200) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        QVERIFY(right >= 0);
        QVERIFY2(right <= 240 - 5 && right >= 240 - 5 - 4, qPrintable(QString::number(right)));
        // Drawn from the right edge leftwards: a text longer than the field fills it and ends in
        // an ellipsis, whose dots sit low; the texts that fit end in a tall letter.
        QVERIFY(editor->fontMetrics().horizontalAdvance(editor->focusHint()) > 240);
        QCOMPARE(left < 10, reachesLeftEdge);
        // The highest ink of the last two columns of text; the cursor inks a whole column.
        int top = image.height();
        int columns = 0;
        for (int x = right; x >= 0 && columns < 2; --x) {
            int ink = 0;
            int highest = image.height();
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 200) {
                    ++ink;
                    highest = qMin(highest, y);
                }
            }
            if (ink == 0 || ink == image.height())
                continue;
            top = qMin(top, highest);
            ++columns;
        }
        QCOMPARE(top > image.height() / 2, reachesLeftEdge);
    }

    void toasts_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("keyModified");
        QTest::addColumn<QString>("text"); // empty: no toast
        QTest::addColumn<int>("type");

        QTest::newRow("conflict") << "conflict" << false << "Ctrl + S is taken" << 3;
        QTest::newRow("completed after a completion")
            << "completed" << true
            << "Standard shortcut key combinations have been completed "
               "for you"
            << 4;
        QTest::newRow("completed without one") << "completed" << false << "" << 4;
        QTest::newRow("service timeout")
            << "timeout" << false << "Service abnormality, please restart QOR and set up" << 3;
    }

    void toasts()
    {
        QFETCH(QString, signal);
        QFETCH(bool, keyModified);
        QFETCH(QString, text);
        QFETCH(int, type);
        const auto dialog = openDialog("qor");
        auto* field = dialog->findChild<KAIShortcutEdit*>();
        auto* toast = dialog->findChild<KLiteToastWidget*>();
        QCOMPARE(toast->showStayDuration(), 2200);
        if (keyModified)
            Q_EMIT field->keyModified();
        if (signal == "conflict") {
            Q_EMIT dialog->showConflictCmdToast(text);
        } else if (signal == "completed") {
            Q_EMIT dialog->showCompletedShortCutToast();
        } else {
            auto* timer = dialog->findChild<QTimer*>();
            QCOMPARE(timer->interval(), 3000);
            QVERIFY(!timer->isActive());
            timer->start();
            QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 5000);
        }
        QCOMPARE(toast->messageType(), type);
        if (text.isEmpty()) {
            QVERIFY(journalCalls("toast").isEmpty());
            return;
        }
        const QVariantMap shown{{"text", text}, {"messageType", type}, {"anchor", "KTalvoSetting"}};
        QCOMPARE(journalCalls("toast"), QVariantList{shown});
        QVERIFY(toast->isVisible());
        // The modified flag is spent by a completion toast.
        if (signal == "completed") {
            Q_EMIT dialog->showCompletedShortCutToast();
            QCOMPARE(journalCalls("toast").size(), 1);
        }
    }

    void assignResultToastKeepsItsText()
    {
        const auto dialog = openDialog("qor");
        Q_EMIT dialog->showConflictCmdToast("first");
        Q_EMIT dialog->showAssignResultToast();
        QCOMPARE(journalCalls("toast").size(), 2);
        QCOMPARE(journalCalls("toast").last().toMap().value("text").toString(), QString("first"));
    }

    void toastsNeedTheWordProcessor()
    {
        const auto dialog = openDialog("numo");
        QVERIFY(!dialog->findChild<KLiteToastWidget*>());
        Q_EMIT dialog->showConflictCmdToast("x");
        Q_EMIT dialog->showAssignResultToast();
        Q_EMIT dialog->showCompletedShortCutToast();
        QVERIFY(journalCalls("toast").isEmpty());
    }

    void dragging_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("moves");
        QTest::newRow("the dialog's background") << "background" << true;
        QTest::newRow("a label") << "label" << false;
        QTest::newRow("a switch") << "switch" << false;
        QTest::newRow("the shadow") << "shadow" << false;
    }

    void dragging()
    {
        QFETCH(QString, where);
        QFETCH(bool, moves);
        const auto dialog = openDialog("numo");
        dialog->move(100, 100);
        QCoreApplication::processEvents();
        QWidget* target = dialog.get();
        QPoint at;
        const QMargins shadow = dialog->shadowContentsMargins();
        if (where == "background") {
            at = QPoint(shadow.left() + 6, shadow.top() + 6);
        } else if (where == "shadow") {
            at = QPoint(shadow.left() / 2, dialog->height() / 2);
        } else if (where == "label") {
            target = withText<KLiteLabel>(dialog.get(), "Settings");
            at = QPoint(2, target->height() / 2);
        } else {
            target = rowSwitch(dialog.get(), kShowCell);
            at = target->rect().center();
        }
        QVERIFY(target);
        QCOMPARE(QApplication::widgetAt(target->mapToGlobal(at)), target);
        const QPoint start = dialog->pos();
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 20),
                         target->mapToGlobal(at) + QPoint(30, 20), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 20));
        QCOMPARE(dialog->pos() != start, moves);
        if (moves)
            QCOMPARE(dialog->pos(), start + QPoint(30, 20));
    }

    // The dialog's box: the contents may reach into the shadow, the box is 480 wide whatever
    // its contents, and the title row's own close button replaces the default one.
    void dialogBox()
    {
        const auto dialog = openDialog("qor");
        QCOMPARE(dialog->themeClass(), QString("KTalvoSetting"));
        QCOMPARE(dialog->focusPolicy(), Qt::ClickFocus);
        QVERIFY(dialog->isShadowOverlapped());
        const QMargins shadow = dialog->shadowContentsMargins();
        QCOMPARE(dialog->width(), KLiteStyle::dpiScaled(480) + shadow.left() + shadow.right());
        QVERIFY(dialog->defaultCloseButton());
        QVERIFY(!dialog->defaultCloseButton()->isVisible());
    }

    void openUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QJsonObject>("application");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("calls");

        const QString page = "https://example.com/page?a=1";
        QTest::newRow("in the application")
            << page << QJsonObject() << true << QStringList{"openUrlInApp"};
        QTest::newRow("the application fails: the browser")
            << page << QJsonObject{{"openPageResult", -1}} << true
            << QStringList{"openUrlInApp", "gotoUri"};
        QTest::newRow("no pages in the application")
            << page << QJsonObject{{"openPagesInApp", false}} << true << QStringList{"gotoUri"};
        QTest::newRow("http") << "http://example.com" << QJsonObject() << true
                              << QStringList{"openUrlInApp"};
        const QJsonObject browser{{"openPagesInApp", false}};
        for (const char* refused :
             {"javascript:alert(1)", "file:///etc/passwd", "vodeve://open?x=1", "", "https://",
              "http://user:secret@example.com/"}) {
            QTest::newRow(qPrintable(QStringLiteral("refused \"%1\"").arg(refused)))
                << refused << browser << false << QStringList();
        }
    }

    void openUrl()
    {
        QFETCH(QString, address);
        QFETCH(QJsonObject, application);
        QFETCH(bool, opened);
        QFETCH(QStringList, calls);
        ProfileBuilder().companion().set("application", application).apply();
        const auto dialog = openDialog("dek", false);
        khostjournal::clear();
        QCOMPARE(dialog->openUrl(address), opened);
        QCOMPARE(journalCallNames(), calls);
        if (calls.contains("openUrlInApp"))
            QCOMPARE(journalCalls("openUrlInApp").first().toMap(),
                     (QVariantMap{{"url", address}, {"flags", 0}}));
        if (calls.contains("gotoUri"))
            QCOMPARE(journalCalls("gotoUri").first().toMap(), (QVariantMap{{"uri", address}}));
    }

    void links_data()
    {
        QTest::addColumn<QJsonValue>("domains");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address"); // empty: nothing opens

        const QJsonValue nubo(QJsonObject{{"nubo", "https://nubo.example.com"}});
        QTest::newRow("guidance") << nubo << "QOR AI Guidance"
                                  << "https://nubo.example.com/l/ch5lVUGyxhTX?jumpfrom="
                                     "plg_qoraiuserguide";
        QTest::newRow("guidance without a domain manager")
            << QJsonValue(QJsonValue::Undefined) << "QOR AI Guidance"
            << "";
        QTest::newRow("guidance without the domain")
            << QJsonValue(QJsonObject()) << "QOR AI Guidance"
            << "";
        QTest::newRow("agreement") << nubo << "QOR AI Service Agreement"
                                   << "https://www.vodeve.com/policies/agreements/QOR-AI";
        QTest::newRow("privacy") << nubo << "QOR AI Privacy Policy"
                                 << "https://www.vodeve.com/policies/privacy/QOR-AI";
    }

    void links()
    {
        QFETCH(QJsonValue, domains);
        QFETCH(QString, link);
        QFETCH(QString, address);
        ProfileBuilder profile;
        profile.companion();
        if (!domains.isUndefined())
            profile.set("domains", domains);
        profile.apply();
        const auto dialog = openDialog("qor");
        auto* item = withText<KLiteSimpleNavigationItem>(dialog.get(), link);
        QVERIFY(item);
        khostjournal::clear();
        press(item, item->rect().center());
        if (address.isEmpty()) {
            QVERIFY(journalCallNames().isEmpty());
            return;
        }
        const QVariantMap opened{{"url", address}, {"flags", 0}};
        QCOMPARE(journalCalls("openUrlInApp"), QVariantList{opened});
    }

    void feedbackRowOpensTheFeedbackPage()
    {
        const auto dialog = openDialog("qor");
        auto* item = withText<KLiteSimpleNavigationItem>(dialog.get(), "Feedback");
        press(item, item->rect().center());
        QCOMPARE(journalCalls("openUrlInApp").value(0).toMap().value("url").toString(),
                 dialog->feedbackUrl());
    }

    void cloudSwitch_data()
    {
        QTest::addColumn<QJsonValue>("cached"); // the stored "common_ai" data, or undefined
        QTest::addColumn<bool>("checked");
        QTest::newRow("nothing stored: on") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("upload allowed")
            << QJsonValue(QJsonObject{{"disable_allow_auto_upload", false}}) << true;
        QTest::newRow("upload disabled")
            << QJsonValue(QJsonObject{{"disable_allow_auto_upload", true}}) << false;
        QTest::newRow("not a bool")
            << QJsonValue(QJsonObject{{"disable_allow_auto_upload", 1}}) << true;
    }

    void cloudSwitch()
    {
        QFETCH(QJsonValue, cached);
        QFETCH(bool, checked);
        ProfileBuilder profile;
        profile.companion().set("featureConfig",
                                guidanceRecord(QJsonObject{{"enable_guidance_upload", true}}));
        if (!cached.isUndefined())
            profile.set("vuzero", QJsonObject{{"common_ai", QJsonObject{{"data", cached}}}});
        profile.apply();
        khostjournal::clear();
        const auto dialog = openDialog("dek");
        // Opening switches the configuration on and reads it; it writes no data.
        const QVariantMap switchedOn{
            {"name", "common_ai"}, {"on", true}, {"receiver", QVariant()}, {"slot", ""}};
        QCOMPARE(journalCalls("setVuzeroConfigSwitch"), QVariantList{switchedOn});
        QCOMPARE(journalCalls("getNCDataInLocalCache").size(), 1);
        QVERIFY(journalCalls("setVuzeroConfigData").isEmpty());
        KLiteSwitch* toggle = rowSwitch(dialog.get(), kCloudRow);
        QCOMPARE(toggle->isChecked(), checked);

        QSignalSpy changes(dialog.get(), &KTalvoSetting::sigSettingChanged);
        const QStringList keys = store().allKeys();
        press(toggle, toggle->rect().center());
        const QVariantList writes = journalCalls("setVuzeroConfigData");
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().toMap().value("version").toString(), QString("1.0"));
        QCOMPARE(writes.first().toMap().value("data").toMap(),
                 (QVariantMap{{"disable_allow_auto_upload", checked}}));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(store().allKeys(), keys);

        // The next dialog reads what was written.
        const auto next = openDialog("dek");
        QCOMPARE(rowSwitch(next.get(), kCloudRow)->isChecked(), !checked);
    }

    void cloudDocuments_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("sends");
        QTest::newRow("sent: sent again") << 0 << 2;
        QTest::newRow("refused: once") << -1 << 1;
    }

    void cloudDocuments()
    {
        QFETCH(int, result);
        QFETCH(int, sends);
        ProfileBuilder()
            .companion()
            .set("featureConfig", guidanceRecord(QJsonObject{{"enable_guidance_upload", true}}))
            .set("application", QJsonObject{{"promeCommandResult", result}})
            .apply();
        const auto dialog = openDialog("qor");
        auto* location = withText<KLiteClickableLabel>(dialog.get(), "My Cloud Document");
        QVERIFY(location);
        press(location, location->rect().center());
        const QVariantList commands = journalCalls("SendPromeCommand");
        QCOMPARE(commands.size(), sends);
        const QString command = commands.first().toMap().value("command").toString();
        QVERIFY(command.startsWith("klaunchboard add /"));
        QCOMPARE(QJsonDocument::fromJson(command.mid(18).toUtf8()).object().toVariantMap(),
                 (QVariantMap{{"action", "loadCloudFiles"},
                              {"path", QString::fromUtf8("我的云文档")},
                              {"ids", "0@virutal_item"}}));
    }

    void brand_data()
    {
        QTest::addColumn<QVariantMap>("brand");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("the companion's brand")
            << QVariantMap{{"name", "Varlo AI"}, {"desc", "Writes with you"}} << "Varlo AI Setting"
            << "Writes with you";
        QTest::newRow("no brand")
            << QVariantMap() << "QOR AI Setting"
            << "QOR AI is an intelligent office assistant under Varlo Vodeve based on the large "
               "language model";
        QTest::newRow("a logo that is no file")
            << QVariantMap{{"name", "X"}, {"logo", "/nonexistent/logo.png"}} << "X Setting"
            << "QOR AI is an intelligent office assistant under Varlo Vodeve based on the large "
               "language model";
    }

    void brand()
    {
        QFETCH(QVariantMap, brand);
        QFETCH(QString, title);
        QFETCH(QString, description);
        ProfileBuilder().companion({{"brand", brand}}).apply();
        const auto dialog = openDialog("qor");
        QCOMPARE(dialog->windowTitle(), title);
        QVERIFY(labelTexts(dialog.get()).contains(title));
        QVERIFY(labelTexts(dialog.get()).contains(description));
        QVERIFY(!dialog->windowIcon().isNull());
        const QString name = title.chopped(QString(" Setting").size());
        QVERIFY(navigationTexts(dialog.get()).contains(name + " Privacy Policy"));
        QCOMPARE(dialog->findChild<KAIShortcutEdit*>()->findChild<KLiteLabel*>()->text(),
                 QString("Invoke %1 shortcut keys").arg(name));
    }

    void brandChangeShowsLater()
    {
        const auto dialog = openDialog("qor");
        const QVariantList args{QVariantMap{{"name", "Later AI"}}};
        QVariantMap answer;
        QVERIFY(QMetaObject::invokeMethod(
            companionjournal::companion(), "emitSignalByName", Q_RETURN_ARG(QVariantMap, answer),
            Q_ARG(QString, "sigAiBrandCfgMapChanged"), Q_ARG(QVariantList, args)));
        QCOMPARE(answer, QVariantMap());
        QCOMPARE(dialog->windowTitle(), QString("QOR AI Setting"));
        QVERIFY(!labelTexts(dialog.get()).contains("Later AI"));
    }

    void anotherAccountClosesTheDialog()
    {
        const auto dialog = openDialog("qor");
        QVERIFY(dialog->isVisible());
        KxApplication::instance()->getAccountSDK()->setAccount(true, "someone-else");
        QVERIFY(!dialog->isVisible());
        KxApplication::instance()->getAccountSDK()->setAccount(false, QString());
    }

    void entryOpensTheDialogInTheIntranet()
    {
        ProfileBuilder()
            .companion()
            .featureBits(0x40000)
            .set("assistant", QJsonObject{{"numo", QJsonObject{{"kind", "manager"}}}})
            .apply();
        krt::setAppName("numo");
        EntryFixture e("numo", EntryFixture::Started);
        khostjournal::clear();
        QString app;
        ModalDialogs dialogs([&](QWidget* widget) {
            auto* dialog = qobject_cast<KTalvoSetting*>(widget);
            QVERIFY(dialog);
            app = dialog->appName();
            QCOMPARE(dialog->entrance(), QString("toolbar"));
            KLiteSwitch* show = rowSwitch(dialog, kShowCell);
            press(show, show->rect().center());
        });
        FunctionInfo info;
        info.baseInfo.aiFuncKey = "ai_func_setting";
        e.entry->onAiFuncCalled(info);
        krt::setAppName(QString());
        QCOMPARE(dialogs.seen(), QStringList{"KTalvoSetting"});
        QCOMPARE(app, QString("numo"));
        QCOMPARE(store().value(kCellEntryHide).toString(), QString("1"));
        const QVariantList events = journalCalls("notifyEvent");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().toMap().value("eventType").toString(),
                 QString("ai_globalentrypanel_setting_changed_pc"));
        QCOMPARE(events.first().toMap().value("params").toMap(),
                 (QVariantMap{{"key", "NumoEntryHideSwitchChange"}, {"val", true}}));
    }

    // The dialog belongs to the entry's window: when the window goes while the dialog is open,
    // the dialog closes with it. What was saved and reported stays; nothing is left open that
    // could change a setting nobody reports.
    void entryGoneWhileTheDialogIsOpen()
    {
        ProfileBuilder()
            .companion()
            .featureBits(0x40000)
            .set("assistant", QJsonObject{{"numo", QJsonObject{{"kind", "manager"}}}})
            .apply();
        krt::setAppName("numo");
        auto e = std::make_unique<EntryFixture>("numo", EntryFixture::Started);
        khostjournal::clear();
        QPointer<KRbTalvoCommand> entry = e->entry;
        bool openAfterTheWindow = true;
        ModalDialogs dialogs([&](QWidget* widget) {
            auto* dialog = qobject_cast<KTalvoSetting*>(widget);
            KLiteSwitch* show = rowSwitch(dialog, kShowCell);
            press(show, show->rect().center());
            e.reset();
            openAfterTheWindow = dialog->isVisible();
        });
        QVERIFY(QMetaObject::invokeMethod(entry, "onShowAISettingsOnIntranet"));
        krt::setAppName(QString());
        QCOMPARE(dialogs.seen(), QStringList{"KTalvoSetting"});
        QVERIFY(!entry);
        QVERIFY(!openAfterTheWindow);
        QCOMPARE(journalCalls("notifyEvent").size(), 1);
        QCOMPARE(store().value(kCellEntryHide).toString(), QString("1"));
    }

    // The field's texts are translated in its own class's context; in another one they stay
    // English in the Chinese dialog.
    void shortcutFieldSpeaksChinese()
    {
        const QString qm =
            qEnvironmentVariable("KHOST_ADDONS_DIR") + "/ktalvoentry/mui/ktalvoentry.qm";
        QTranslator translator;
        QVERIFY2(translator.load(qm), qPrintable(qm));
        QCoreApplication::installTranslator(&translator);
        const KAIShortcutSequenceEdit edit;
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(edit.placeholder(), QStringLiteral("设置快捷键"));
        QCOMPARE(edit.focusHint(), QStringLiteral("请按下要设置的快捷键组合"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

KTALVO_TEST_MAIN(TestAiSetting)
#include "tst_aisetting.moc"
