/*
 * Checks feature bits against the host's profile: needs a host and a nonzero mask, all set.
 */
#include "lite/klite.h"

#include "runtime/khostcontext.h"

namespace klite {
bool isSupported(quint64 bit)
{
    KHostContext* host = KHostContext::instance();
    return host && (host->profile().featureBits() & bit) == bit && bit != 0;
}
} // namespace klite
