#ifndef KQORSTYLE_H
#define KQORSTYLE_H

#include "khostglobal.h"

#include <QSize>

// The word processor's style; its DPI scaling is the kit's.
class KHOST_EXPORT KQORStyle
{
public:
    static QSize dpiScaledSize(int width, int height);
};

#endif // KQORSTYLE_H
