@ Entry point of the handheld binary. The kernel starts a static ELF program here with
@ the stack holding argc, the argv pointers, a null, the environment pointers and a null.
@ The frame pointer is cleared so that backtraces end here.
        .text
        .arm
        .global _start
        .type   _start, %function
_start:
        mov     fp, #0
        mov     lr, #0
        ldr     r0, [sp]                @ argc
        add     r1, sp, #4              @ argv
        add     r2, r1, r0, lsl #2
        add     r2, r2, #4              @ envp: past argv's terminating null
        bic     sp, sp, #7              @ the procedure call standard's 8-byte alignment
        bl      GP2XRt_Start            @ does not return
        .size   _start, . - _start

@ Return path of the signal handlers that GP2XRt installs: the kernel's sigreturn (119).
        .global GP2XRt_SigReturn
        .type   GP2XRt_SigReturn, %function
GP2XRt_SigReturn:
        swi     0x900077
        .size   GP2XRt_SigReturn, . - GP2XRt_SigReturn
