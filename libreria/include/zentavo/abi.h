/* Calling-convention and visibility macros shared by every public header.
 *
 * The exports use the platform's standard call convention on 32-bit Windows
 * (the callee removes the arguments) and the native C convention elsewhere;
 * only ZENTAVO_CALL changes between the two builds.
 *
 * ZentavoVersione alone keeps the register convention of the hosts' own run
 * time on 32-bit Windows: its one argument travels in EAX, nothing on the
 * stack (GCC's regparm(1)). A compiler that cannot declare it leaves
 * ZENTAVO_CALL_REGISTRO undefined and the header leaves that export out.
 * On 64-bit Windows and elsewhere there is one C convention and
 * ZENTAVO_CALL_REGISTRO is empty.
 *
 * 32-bit Windows exports carry their plain names (no "_name@N" decoration):
 * Zentavo_dll.def lists them for the linker. */
#ifndef ZENTAVO_ABI_H
#define ZENTAVO_ABI_H

#if defined(_WIN32) && !defined(_WIN64)
#  define ZENTAVO_CALL __stdcall
#  if defined(__GNUC__)
#    define ZENTAVO_CALL_REGISTRO __attribute__((regparm(1)))
#  endif
#else
#  define ZENTAVO_CALL
#  define ZENTAVO_CALL_REGISTRO
#endif

#if defined(_WIN32)
#  if defined(ZENTAVO_BUILDING_DLL)
#    define ZENTAVO_API __declspec(dllexport)
#  else
#    define ZENTAVO_API __declspec(dllimport)
#  endif
#else
#  define ZENTAVO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define ZENTAVO_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#  define ZENTAVO_EXTERN_C_BEGIN extern "C" {
#  define ZENTAVO_EXTERN_C_END }
#else
#  define ZENTAVO_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#  define ZENTAVO_EXTERN_C_BEGIN
#  define ZENTAVO_EXTERN_C_END
#endif

#endif
