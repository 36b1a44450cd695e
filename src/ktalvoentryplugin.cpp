// While the plug-in is loaded its four ribbon commands are known to the host's registry, in
// this order; unloading withdraws them in reverse order (static destruction).
#include "entry/kdektalvocommand.h"
#include "entry/knumotalvocommand.h"
#include "entry/kqortalvocommand.h"
#include "entry/krbtalvocommand.h"

#include "command/kcommandfactory.h"
#include "command/kcommandfactoryitem.h"
#include "window/kxmainwindow.h"

namespace {
template <typename Command>
class KTalvoFactoryItem : public KCommandFactoryItem<Command, KxMainWindow>
{
public:
    explicit KTalvoFactoryItem(QStringView className)
        : KCommandFactoryItem<Command, KxMainWindow>(className)
    {
        KCommandFactory::registerCommand(this);
    }

    ~KTalvoFactoryItem() override { KCommandFactory::unregisterCommand(this); }

protected:
    void created(Command* command) override { connectTaskPane(command); }

private:
    static void connectTaskPane(KRbTalvoCommand*) {}
    // The presentation's command is connected to its window's task-pane command, also when the
    // window was not the current one while the command was made.
    static void connectTaskPane(KDekTalvoCommand* command)
    {
        command->connectTaskPane(qobject_cast<KxMainWindow*>(command->host()));
    }
};

KTalvoFactoryItem<KRbTalvoCommand> rbTalvoItem(QStringView(u"KRbTalvoCommand"));
KTalvoFactoryItem<KDekTalvoCommand> dekTalvoItem(QStringView(u"KDekTalvoCommand"));
KTalvoFactoryItem<KQorTalvoCommand> qorTalvoItem(QStringView(u"KQorTalvoCommand"));
KTalvoFactoryItem<KNumoTalvoCommand> numoTalvoItem(QStringView(u"KNumoTalvoCommand"));
} // namespace
