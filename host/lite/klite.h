#ifndef KLITE_H
#define KLITE_H

#include "khostglobal.h"

// The host lite library's feature bits.
namespace klite {
// Intranet version 7.
constexpr quint64 kIntranetVersion7 = 0x40000;

KHOST_EXPORT bool isSupported(quint64 bit);
} // namespace klite

#endif // KLITE_H
