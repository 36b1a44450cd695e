#ifndef KTALVODIRECTORYCMD_H
#define KTALVODIRECTORYCMD_H

#include "command/kautohidelistcommand.h"
#include "ktalvoentryglobal.h"

#include <QPointer>

class KMenuWidgetItem;
class KTalvoFunctionCmd;

// A sub-menu of the AI tab. Its drop-down announces the hover of the function under the
// pointer and reports the page when it opens.
class KTALVOENTRY_EXPORT KTalvoDirectoryCmd : public KAutoHideListCommand
{
    Q_OBJECT
public:
    KTalvoDirectoryCmd(QObject* host, QObject* parent);

    QWidget* createPocketWidget(QWidget* parent) override;
    QWidget* createExtendedWidget(QWidget* parent) override;

private:
    void onCurrentItemChanged(KMenuWidgetItem* item);
    void endHover();

    QPointer<KTalvoFunctionCmd> m_hoveredCmd;
};

#endif // KTALVODIRECTORYCMD_H
