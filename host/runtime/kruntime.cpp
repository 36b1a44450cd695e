/*
 * Holds the application's name, falling back to Qt's until one is set, and supplies a runtime
 * folder when the session has none.
 */
#include "runtime/kruntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace krt {
namespace {
QString& storedName()
{
    // Made on first use, so it is ready even for a call during static initialisation.
    static QString name;
    return name;
}
} // namespace

QString appName()
{
    if (!storedName().isEmpty())
        return storedName();
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

void setAppName(const QString& name)
{
    storedName() = name;
}

std::unique_ptr<QTemporaryDir> privateRuntimeDir(const QString& program)
{
    // A variable that is set but empty counts as unset.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + program +
                                               QStringLiteral("-runtime-XXXXXX"));
    if (!dir->isValid())
        return nullptr;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()));
    return dir;
}
} // namespace krt
