# The version of the module and of everything built with it, read by the whole tree and by src/
# built alone.
set(KTALVO_PROJECT_VERSION 1.0.0)
