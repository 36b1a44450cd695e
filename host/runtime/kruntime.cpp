#include "runtime/kruntime.h"

#include <QCoreApplication>

namespace krt {
namespace {
QString& storedName()
{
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
} // namespace krt
