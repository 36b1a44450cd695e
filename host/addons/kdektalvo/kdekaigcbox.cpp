/*
 * Shows the parameters of a generation call in a modeless two-column tree and can read that tree
 * back as text. openAigcBox() journals the call, finds or creates the box for the current main
 * window and passes the parameters to showParams(), which refills the tree through the recursive
 * addRows(). rows() walks the same tree, so it reports what is displayed and not the map that was
 * passed in.
 */
#include "kdekaigcbox.h"

#include "app/kxapplication.h"
#include "lite/kdrawhelpfunc.h"
#include "logger/kxloggerlite.h"
#include "runtime/khostjournal.h"
#include "window/kxmainwindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString valueText(const QVariant& value)
{
    if (value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList)
        return value.toStringList().join(QStringLiteral(", "));
    // An invalid value would convert to an empty string and look the same as an empty text.
    if (!value.isValid())
        return QStringLiteral("(none)");
    return value.toString();
}

// A null parent puts the rows at the top level of the tree; a nested map recurses with its own row
// as the parent and leaves that row's value column empty. QVariantMap iterates by key, so rows
// come out sorted by key within each level.
void addRows(QTreeWidgetItem* parent, QTreeWidget* tree, const QVariantMap& params)
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        const bool nested = it.value().userType() == QMetaType::QVariantMap;
        const QStringList columns{it.key(), nested ? QString() : valueText(it.value())};
        auto* item =
            parent ? new QTreeWidgetItem(parent, columns) : new QTreeWidgetItem(tree, columns);
        if (nested)
            addRows(item, tree, it.value().toMap());
    }
}

// Two spaces of indent per level: a map "a" holding "b" with value 1 gives "a = " and then "  b =
// 1".
void collectRows(const QTreeWidgetItem* item, int depth, QStringList* out)
{
    *out << QString(depth * 2, ' ') + item->text(0) + " = " + item->text(1);
    for (int i = 0; i < item->childCount(); ++i)
        collectRows(item->child(i), depth + 1, out);
}
} // namespace

KDekAigcBox::KDekAigcBox(QWidget* parent)
    : QDialog(parent), m_caller(new QLabel(this)), m_params(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("KDekAigcBox"));
    setWindowTitle(tr("AI generation box"));
    setModal(false);
    setStyleSheet(
        QStringLiteral("KDekAigcBox { background: %1; border: 1px solid %2; }")
            .arg(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg")).name(),
                 KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-line-public")).name()));
    resize(520, 320);
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(tr("AI generation box")), this);
    m_params->setColumnCount(2);
    m_params->setAccessibleName(tr("Parameters"));
    m_params->setHeaderLabels({tr("Parameter"), tr("Value")});
    m_params->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_caller);
    layout->addWidget(m_params);
}

void KDekAigcBox::showParams(const QString& caller, const QVariantMap& params)
{
    // The count covers top-level keys only: {a: 1, b: {c: 2}} is announced as 2 parameters
    // although three rows are listed.
    m_caller->setText(tr("Opened by %1 with %2 parameters").arg(caller).arg(params.size()));
    m_params->clear();
    // The tree outlives the module that sent the parameters: it keeps texts of its own.
    addRows(nullptr, m_params, khostjournal::ownedCopy(params).toMap());
    // Has to follow addRows(), since it expands only the items already in the tree.
    m_params->expandAll();
    // Over the middle of its window, as the suite places its boxes.
    if (const QWidget* window = parentWidget())
        move(window->geometry().center() - rect().center());
    show();
    raise();
}

QStringList KDekAigcBox::rows() const
{
    QStringList out;
    for (int i = 0; i < m_params->topLevelItemCount(); ++i)
        collectRows(m_params->topLevelItem(i), 0, &out);
    return out;
}

void openAigcBox(QPointer<KDekAigcBox>& box, const QString& object, const QString& method,
                 const QVariantMap& params)
{
    khostjournal::record({{QStringLiteral("call"), method},
                          {QStringLiteral("object"), object},
                          {QStringLiteral("params"), params}});
    // Without an application object or a current main window this is null; the box then has no
    // parent and showParams() skips the centring.
    KxMainWindow* window =
        KxApplication::instance() ? KxApplication::instance()->currentMainWindow() : nullptr;
    // A box belongs to its window: another window gets a box of its own.
    if (box && box->parentWidget() != window)
        delete box.data();
    // The QPointer reads null after the delete above, and also when a closing window destroyed the
    // box as its child, so both cases end in a new box.
    if (!box)
        box = new KDekAigcBox(window);
    box->showParams(object + QStringLiteral("::") + method, params);
    KxLoggerLite::writeInfo(
        QStringLiteral("kdektalvo"),
        QStringLiteral("%1::%2 opened the AI generation box").arg(object, method));
}
