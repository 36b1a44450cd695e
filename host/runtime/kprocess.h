#ifndef KPROCESS_H
#define KPROCESS_H

#include "khostglobal.h"

#include <QString>

namespace ksafe {
// The suite's safety checks for what it hands to other programs.
class KHOST_EXPORT KProcess
{
public:
    // True for an address the suite lets a browser open: a well-formed http or https address
    // with a host and no user information.
    static bool checkUrl(const QString& address);
};
} // namespace ksafe

#endif // KPROCESS_H
