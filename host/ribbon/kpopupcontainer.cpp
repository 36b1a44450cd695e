#include "ribbon/kpopupcontainer.h"

#include "command/kcommand.h"
#include "lite/kdrawhelpfunc.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

KPopupContainer::KPopupContainer() : QFrame(nullptr, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("KPopupContainer"));
    setStyleSheet(
        QStringLiteral("#KPopupContainer { background: %1; border: 1px solid %2; }")
            .arg(KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-bg")).name(),
                 KDrawHelpFunc::hostColor(this, QStringLiteral("tq-color-line-public")).name()));
}

KPopupContainer* KPopupContainer::open(KCommand* command, const QPoint& globalPos,
                                       Qt::LayoutDirection direction)
{
    if (!command)
        return nullptr;
    auto* container = new KPopupContainer;
    QWidget* contents = command->createExtendedWidget(container);
    if (!contents) {
        delete container;
        return nullptr;
    }
    // A screen reader names the drop-down after what opened it; the menu inside bears the
    // bare text.
    container->setAccessibleName(tr("%1 drop-down").arg(command->text()));
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(contents);
    container->setLayoutDirection(direction);
    // As large as its rows ask, even beyond the two thirds of the screen adjustSize() allows:
    // a large font must not cut them.
    container->resize(container->sizeHint());
    QPoint position = globalPos;
    if (direction == Qt::RightToLeft)
        position.rx() -= container->width();
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect available = screen->availableGeometry();
        position.setX(
            qMax(available.left(), qMin(position.x(), available.right() - container->width())));
    }
    container->move(position);
    // The keys go to the drop-down while it is open.
    if (contents->focusPolicy() != Qt::NoFocus)
        contents->setFocus(Qt::PopupFocusReason);
    container->show();
    contents->show();
    return container;
}
