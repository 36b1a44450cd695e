/*
 * Exports the classes marked KHOST_EXPORT when KHOST_LIBRARY is defined, else imports them.
 */
#ifndef KHOSTGLOBAL_H
#define KHOSTGLOBAL_H

#include <QtGlobal>

#if defined(KHOST_LIBRARY)
#define KHOST_EXPORT Q_DECL_EXPORT
#else
#define KHOST_EXPORT Q_DECL_IMPORT
#endif

#endif // KHOSTGLOBAL_H
