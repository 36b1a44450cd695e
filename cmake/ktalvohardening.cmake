# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): fortified
# libc calls, a stack protector, format checks, and relocations read-only and bound at load time.
# Not in the sanitizer and fuzzing builds, whose run-time libraries replace those calls, and not
# without optimisation, which fortification needs.
if(NOT KTALVO_SANITIZE AND NOT KTALVO_TSAN AND NOT KTALVO_FUZZ)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
