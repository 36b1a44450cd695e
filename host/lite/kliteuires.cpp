#include "lite/kliteuires.h"

#include <QtGlobal>

// Outside any namespace: Q_INIT_RESOURCE names a global function.
static void registerKLiteUiResources()
{
    Q_INIT_RESOURCE(kliteui);
}

void KLiteUiRes::ensureRes()
{
    static const bool registered = (registerKLiteUiResources(), true);
    Q_UNUSED(registered);
}
