#include "lite/klite.h"

#include "app/kcoreapplication.h"

namespace klite {
bool isSupported(quint64 bit)
{
    KCoreApplication* app = KCoreApplication::instance();
    return app && (app->profile().featureBits() & bit) == bit && bit != 0;
}
} // namespace klite
