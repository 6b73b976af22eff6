#include "toolkit/paint/seh_guard.h"

#include <windows.h>

// The exception code of a C++ exception thrown by GCC's run time ("GCC" with the customer bit).
constexpr DWORD kGccCppException = 0x20474343;

// Which exceptions the guard stops: every structured exception but a C++ one.
extern "C" LONG ExtSehGuardFilter(EXCEPTION_POINTERS* info, void* /*frame*/) {
  return info->ExceptionRecord->ExceptionCode == kGccCppException ? EXCEPTION_CONTINUE_SEARCH
                                                                  : EXCEPTION_EXECUTE_HANDLER;
}

// int ExtSehGuardedCall(void (*fn)(void*), void* context): 1 when fn returned, 0 when the system
// unwound a structured exception to .Lguard_caught. The frame's unwind data names the system's
// C scope handler with one scope around the call; the handler calls the filter above and, when
// it accepts, unwinds every frame below this one and resumes at the target.
asm(R"(
    .text
    .p2align 4
    .globl  ExtSehGuardedCall
    .def    ExtSehGuardedCall; .scl 2; .type 32; .endef
    .seh_proc ExtSehGuardedCall
ExtSehGuardedCall:
    subq    $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long   1
    .rva    .Lguard_begin, .Lguard_end, ExtSehGuardFilter, .Lguard_caught
    .text
    movq    %rcx, %rax
    movq    %rdx, %rcx
.Lguard_begin:
    callq   *%rax
    nop
.Lguard_end:
    movl    $1, %eax
    addq    $40, %rsp
    ret
.Lguard_caught:
    xorl    %eax, %eax
    addq    $40, %rsp
    ret
    .seh_endproc
)");

extern "C" int ExtSehGuardedCall(void (*fn)(void*), void* context);

bool ExtCallGuarded(void (*fn)(void* context), void* context) {
  return fn != nullptr && ExtSehGuardedCall(fn, context) != 0;
}
