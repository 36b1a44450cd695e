#ifndef KLITEUIRES_H
#define KLITEUIRES_H

#include "khostglobal.h"

// The lite UI kit's own resources (":/kliteui/..."), registered on first need.
class KHOST_EXPORT KLiteUiRes
{
public:
    static void ensureRes();
};

#endif // KLITEUIRES_H
